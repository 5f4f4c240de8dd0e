# One place for the language standard and the warnings of every target.
# The build is warning-free and kept so: `make test` (and so CI) builds with
# TORVANE_WERROR, which makes every warning an error.
option(TORVANE_WERROR "Treat every compiler warning as an error" OFF)
function(torvane_set_options target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  target_compile_options(${target} PRIVATE
    $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast>)
  if(TORVANE_WERROR)
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-Werror>)
  endif()
  if(EMSCRIPTEN)
    # The program ends by an exception, which only main catches: emscripten
    # leaves exceptions out unless asked, and is asked to catch them in main
    # alone. A function that may catch calls through JavaScript (invoke_*)
    # wherever a callee may throw; with catching everywhere that was every
    # call in most of the program, and a quarter of the module's size. On
    # the way to main, no destructor runs: the page starts a new instance of
    # the module, never the old one again. (Emscripten's native WebAssembly
    # exceptions do not go with Asyncify.)
    target_compile_options(${target} PRIVATE "-sEXCEPTION_CATCHING_ALLOWED=['main']")
    target_link_options(${target} PRIVATE "-sEXCEPTION_CATCHING_ALLOWED=['main']")
    # The page's WebAssembly is made small: it is what a first visit waits
    # for, and the program spends its time waiting for keys, not computing.
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Oz>)
    target_link_options(${target} PRIVATE $<$<CONFIG:Release>:-Oz>)
  endif()
endfunction()
