# cmake -DRECORD=<build>/installed_files.txt -DFOLDERS=<build>/installed_folders.txt -P torvane_uninstall.cmake
# Removes the files that the last install recorded (DESTDIR included), then
# the folders that install made, deepest first, each once it is empty;
# nothing else. The records go last, so an interrupted removal can be run again.
if(NOT EXISTS "${RECORD}")
  message(FATAL_ERROR "Nothing to uninstall: ${RECORD} does not exist (nothing was installed from this build folder)")
endif()
file(STRINGS "${RECORD}" files)
foreach(file IN LISTS files)
  if(IS_SYMLINK "${file}" OR EXISTS "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
  endif()
endforeach()
if(EXISTS "${FOLDERS}")
  file(STRINGS "${FOLDERS}" folders)
  foreach(folder IN LISTS folders)
    if(IS_DIRECTORY "${folder}")
      file(GLOB left "${folder}/*")
      if(NOT left)
        file(REMOVE_RECURSE "${folder}")  # empty, as just checked
      endif()
    endif()
  endforeach()
  file(REMOVE "${FOLDERS}")
endif()
file(REMOVE "${RECORD}")
