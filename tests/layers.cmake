# The layers, as the targets link them: console <- ansi <- shell <- the four
# families <- app <- main, with terminal, sound, options and results beside
# them, for main (and the web page) alone. Fails when a file of src/FOLDER
# includes a header of a folder that FOLDER's row of the table does not
# name; a folder may always include its own headers. Besides, the console
# and the terminal's bytes (ansi) make no system call of their own.
cmake_minimum_required(VERSION 3.20)
set(allowed_console "")
set(allowed_ansi console)
set(allowed_shell console)
# A page mechanism shared by several exercises lives in the family that
# introduces it; the other families may use it.
set(allowed_spelling console shell)
set(allowed_semantic console shell spelling)
set(allowed_operational console shell)
set(allowed_logic console shell)
set(allowed_app console shell spelling semantic operational logic)
set(allowed_terminal console ansi sound)
set(allowed_sound "")
set(allowed_options console)
# The report is given the catalogue of exercises: it does not need the app.
set(allowed_results console shell options)
set(allowed_web console ansi shell app options results sound)
set(allowed_main console ansi shell app terminal sound options results)
set(folders console ansi shell spelling semantic operational logic app terminal sound options results web)

set(failures "")
# Checks every project include of `sources` against the folders `allowed`.
function(check_includes sources allowed)
  list(REMOVE_ITEM allowed "")
  list(JOIN allowed ", " allowed_text)
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*" "\\1" included "${line}")
      if(NOT included IN_LIST allowed)
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
        list(APPEND failures "${shown}: ${line} (it may include only: ${allowed_text})")
      endif()
    endforeach()
  endforeach()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

file(GLOB folders_there LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/*")
foreach(folder IN LISTS folders_there)
  if(IS_DIRECTORY "${SOURCE_DIR}/src/${folder}" AND NOT folder IN_LIST folders)
    list(APPEND failures "src/${folder}: a folder with no row in the table of layers")
  endif()
endforeach()
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/src/${folder}/*.cpp" "${SOURCE_DIR}/src/${folder}/*.hpp")
  check_includes("${sources}" "${folder};${allowed_${folder}}")
endforeach()
check_includes("${SOURCE_DIR}/src/main.cpp" "${allowed_main}")

foreach(folder IN ITEMS console ansi)
  file(GLOB sources "${SOURCE_DIR}/src/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" system_headers REGEX "^#include <(unistd|termios|fcntl|signal|dlfcn|emscripten|sys/[a-z]+)(\\.h|/[a-z_]+\\.h)>")
    foreach(line IN LISTS system_headers)
      list(APPEND failures "${source}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n" message)
  message(FATAL_ERROR "Headers included across the layers:\n${message}")
endif()
