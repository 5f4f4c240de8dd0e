# Thin wrapper over CMake: `make` builds only the program, build/torvane2;
# `make run` starts it; `make test` builds (every warning an error) and runs
# every test through CTest, then the browser tests of the web build; `make bench` builds and runs the
# benchmark and measures the program's start, memory and Ctrl-C with working
# and broken sound outputs; `make install` (PREFIX, DESTDIR) installs the
# program, its manual pages, desktop entry and README, and `make uninstall`
# removes them; `make dist` writes the upstream tarball of the last commit
# (it refuses a tree with uncommitted changes),
# $(BUILD_DIR)/dist/torvane2-VERSION.tar.gz, with its .sha256; `make package`
# builds from it the Debian source ("3.0 (quilt)") and binary packages with
# dpkg-buildpackage into $(BUILD_DIR)/package; `make web` builds
# the web page into one folder and `make serve` serves it on 127.0.0.1;
# `make scorm` builds the page's SCORM 1.2 package for an LMS,
# $(WEB_DIR)/torvane2-scorm.zip, whose exercises' activities are passed from
# MASTERY (0 to 100, 50 unless given) on, of only the exercises EJERCICIOS
# names (identifiers between commas, as ortografia-1,logica-2) where given;
# `make screenshots` remakes the README's pictures.
BUILD_DIR ?= build
WEB_DIR ?= build-web
PORT ?= 8080
MASTERY ?= 50
EJERCICIOS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
# emscripten's own tools are node programs that need Debian's node modules.
EMSCRIPTEN_ENV = NODE_PATH=/usr/share/nodejs

.PHONY: all build run test test-school web-test bench fuzz sanitize tidy web scorm serve screenshots clean install uninstall package dist

all: build

build:
	@tools/install-deps.sh
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTORVANE_BENCHMARKS=OFF >/dev/null
	@cmake --build $(BUILD_DIR) --parallel $(JOBS) --target torvane2

run: build
	@./$(BUILD_DIR)/torvane2

test:
	@tools/install-deps.sh test
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DTORVANE_BENCHMARKS=OFF -DTORVANE_WERROR=ON >/dev/null
	@cmake --build $(BUILD_DIR) --parallel $(JOBS)
	@cd $(BUILD_DIR) && ctest --output-on-failure --parallel $(JOBS)
	@if [ "$${TORVANE_SKIP_WEB_TESTS:-}" = 1 ]; then \
	  echo "TORVANE_SKIP_WEB_TESTS=1: the browser tests were not run."; \
	elif tools/install-deps.sh web; then \
	  $(MAKE) --no-print-directory web-test; \
	else \
	  echo "The web toolchain cannot be installed: the browser tests cannot run" \
	       "(TORVANE_SKIP_WEB_TESTS=1 skips them)." >&2; \
	  exit 1; \
	fi

# The whole of `make test` beside a hostile school configuration (a system
# and a user's file sending the results into a class folder and asking the
# pupil's name): it must pass, and the class folder stay empty. As root the
# system's file is in /etc/xdg inside a private mount namespace only.
test-school:
	@TORVANE2_PROGRAM=$(abspath $(BUILD_DIR))/torvane2 bash tests/isolation/school_configuration_test.sh -- \
	  $(MAKE) --no-print-directory test

# The browser tests; they compare the page with the native program, which
# `make test` has built (with the tests' helper) in $(BUILD_DIR). Their files
# run side by side, each with its own browser. They and the native program
# they start get empty configuration and data folders of their own, as
# every test does.
web-test: scorm
	@mkdir -p $(BUILD_DIR)/test-home/xdg $(BUILD_DIR)/test-home/.config $(BUILD_DIR)/test-home/.local/share
	@XDG_CONFIG_DIRS=$(abspath $(BUILD_DIR))/test-home/xdg XDG_CONFIG_HOME=$(abspath $(BUILD_DIR))/test-home/.config \
	XDG_DATA_HOME=$(abspath $(BUILD_DIR))/test-home/.local/share \
	TORVANE_SITE=$(WEB_DIR)/site TORVANE_SCORM=$(WEB_DIR)/torvane2-scorm.zip TORVANE_CATALOGUE=$(WEB_DIR)/src/web/torvane_catalogue.js TORVANE_PROGRAM=$(BUILD_DIR)/torvane2 TORVANE_NATIVE_SCREEN=$(BUILD_DIR)/tests/web/native_screen node --test tests/web/

install: build
	@cmake --build $(BUILD_DIR) --parallel $(JOBS) --target install_documents
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

uninstall:
	@cmake --build $(BUILD_DIR) --target uninstall

package:
	@tools/install-deps.sh package
	@tools/build-package.sh $(BUILD_DIR)/package

dist:
	@tools/make-dist.sh $(BUILD_DIR)/dist

bench:
	@tools/install-deps.sh test
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTORVANE_BENCHMARKS=ON >/dev/null
	@cmake --build $(BUILD_DIR) --parallel $(JOBS) --target renderer_bench ncurses_title cxx_waits_shared cxx_waits_static torvane2
	@./$(BUILD_DIR)/bench/renderer_bench
	@./$(BUILD_DIR)/bench/renderer_bench --title-frames=$(BUILD_DIR)/bench/title-frames.bin
	@./$(BUILD_DIR)/bench/renderer_bench --session-keys=$(BUILD_DIR)/bench/session-keys.txt
	@if command -v python3 >/dev/null; then python3 bench/program_measures.py $(BUILD_DIR)/torvane2 \
	  $(BUILD_DIR)/bench/ncurses_title $(BUILD_DIR)/bench/title-frames.bin $(BUILD_DIR)/bench/session-keys.txt; fi
	@if [ -f $(WEB_DIR)/site/torvane2.wasm ]; then node bench/site_measures.mjs $(WEB_DIR)/site; \
	else echo "No web build in $(WEB_DIR)/site (make web): the site's first visit is not measured."; fi

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, built
# with the project's own compiler in build-sanitize; not part of `make test`.
SANITIZE_FLAGS = -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
sanitize:
	@tools/install-deps.sh test
	@cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DTORVANE_BENCHMARKS=OFF \
	  -DTORVANE_STATIC_CXX_RUNTIME=OFF \
	  -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_FLAGS)" >/dev/null
	@cmake --build build-sanitize --parallel $(JOBS)
	@cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure --parallel $(JOBS)

# clang-tidy's bug-prone checks (.clang-tidy) over the program's sources, in
# build-tidy; a report to read, not part of `make test`.
tidy:
	@cmake -S . -B build-tidy -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DBUILD_TESTING=OFF -DTORVANE_BENCHMARKS=OFF >/dev/null
	@run-clang-tidy -p build-tidy -j $(JOBS) -quiet "$(CURDIR)/src/"

fuzz:
	@tools/install-deps.sh fuzz
	@cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DTORVANE_FUZZ=ON -DBUILD_TESTING=OFF -DTORVANE_BENCHMARKS=OFF >/dev/null
	@cmake --build build-fuzz --parallel $(JOBS) --target input_decoder_fuzz report_fuzz
	@mkdir -p build-fuzz/corpus build-fuzz/report-corpus
	@./build-fuzz/fuzz/input_decoder_fuzz -max_total_time=60 -artifact_prefix=build-fuzz/ -dict=fuzz/input_decoder.dict build-fuzz/corpus fuzz/corpus
	@./build-fuzz/fuzz/report_fuzz -max_total_time=60 -artifact_prefix=build-fuzz/report- -dict=fuzz/report.dict build-fuzz/report-corpus fuzz/report-corpus

# The site, in $(WEB_DIR)/site: emscripten's build of the program with
# xterm.js and the font beside it. The tests' emulator that emcmake sets up
# is not needed: the web build has no tests of its own.
web:
	@tools/install-deps.sh web
	@tools/npm-ci.sh
	@$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEB_DIR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTORVANE_BENCHMARKS=OFF >/dev/null
	@$(EMSCRIPTEN_ENV) cmake --build $(WEB_DIR) --parallel $(JOBS)
	@echo "The site: $(WEB_DIR)/site, $$(du -sh $(WEB_DIR)/site | cut -f1)"

scorm: web
	@$(EMSCRIPTEN_ENV) cmake -S . -B $(WEB_DIR) -DTORVANE_MASTERY=$(MASTERY) -DTORVANE_EXERCISES="$(EJERCICIOS)" >/dev/null
	@$(EMSCRIPTEN_ENV) cmake --build $(WEB_DIR) --target torvane_scorm

serve: web
	@node tools/serve-site.mjs $(WEB_DIR)/site $(PORT)

screenshots: web
	@node tools/screenshots.mjs docs/screenshots

clean:
	@rm -rf $(BUILD_DIR) build-fuzz build-sanitize build-tidy $(WEB_DIR)
