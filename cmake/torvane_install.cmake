# Installing: the program, its manual page in English and in Spanish, the
# desktop entry, the icon, the AppStream metainfo, and the README with its
# pictures, in the GNU places under the prefix; `uninstall` removes what the
# last install wrote and the folders it made. The Debian package is built
# from debian/ with dpkg-buildpackage, through these same rules.
include(GNUInstallDirs)

set(TORVANE_APPSTREAM_ID "org.example.torvane2" CACHE STRING "The AppStream component id (reverse DNS)")
set(TORVANE_HOMEPAGE "https://example.org/torvane2" CACHE STRING "The project's home page, for the metainfo")
set(TORVANE_SCREENSHOTS_URL "${TORVANE_HOMEPAGE}/screenshots" CACHE STRING
    "Where the pictures of docs/screenshots are published, for the metainfo")
option(TORVANE_INSTALL_CHANGELOG "Install the upstream CHANGELOG (debhelper installs it itself)" ON)

# The folders of the prefix that an install is about to make, recorded
# before anything is written, so that `uninstall` takes away only those.
set(torvane_folders_file "${CMAKE_BINARY_DIR}/install_folders.txt")
install(CODE "set(torvane_folders_file \"${torvane_folders_file}\")
set(torvane_new_folders \"${CMAKE_BINARY_DIR}/installed_folders.txt\")")
install(CODE [[
  file(STRINGS "${torvane_folders_file}" torvane_folders)
  set(torvane_made "")
  foreach(folder IN LISTS torvane_folders)
    set(path "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${folder}")
    if(NOT IS_DIRECTORY "${path}")
      list(APPEND torvane_made "${path}")
    endif()
  endforeach()
]])
set(torvane_folders "")
# install(FILES ...) into a folder of the prefix, remembering the folder.
function(torvane_install_files destination)
  install(FILES ${ARGN} DESTINATION ${destination})
  set(torvane_folders ${torvane_folders} ${destination} PARENT_SCOPE)
endfunction()

install(TARGETS torvane2 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
list(APPEND torvane_folders ${CMAKE_INSTALL_BINDIR})

# The pages (and the changelog) carry the version; they are installed
# compressed, as man and Debian expect.
find_program(TORVANE_GZIP gzip REQUIRED)
set(compressed "")
foreach(language IN ITEMS en es)
  if(language STREQUAL "en")
    set(source man/torvane2.1)
    set(folder ${CMAKE_INSTALL_MANDIR}/man1)
  else()
    set(source man/${language}/torvane2.1)
    set(folder ${CMAKE_INSTALL_MANDIR}/${language}/man1)
  endif()
  set(page ${CMAKE_BINARY_DIR}/man/${language}/torvane2.1)
  # The page names its version itself, so that it reads right from the
  # source tree too (man -l); it must be the project's.
  file(STRINGS ${source} heading REGEX "^\\.TH ")
  if(NOT heading MATCHES "\"torvane2 ${PROJECT_VERSION}\"")
    message(FATAL_ERROR "${source} does not name version ${PROJECT_VERSION} in its .TH line: ${heading}")
  endif()
  configure_file(${source} ${page} COPYONLY)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${TORVANE_GZIP} -9 -n -c ${page} > ${page}.gz
    DEPENDS ${page} ${PROJECT_SOURCE_DIR}/${source}
    COMMENT "Compressing the ${language} manual page")
  list(APPEND compressed ${page}.gz)
  torvane_install_files(${folder} ${page}.gz)
endforeach()
if(TORVANE_INSTALL_CHANGELOG)
  # The upstream changelog, in the documentation folder.
  set(changelog ${CMAKE_BINARY_DIR}/dist/changelog)
  configure_file(CHANGELOG ${changelog} COPYONLY)
  add_custom_command(OUTPUT ${changelog}.gz
    COMMAND ${TORVANE_GZIP} -9 -n -c ${changelog} > ${changelog}.gz
    DEPENDS ${changelog} ${PROJECT_SOURCE_DIR}/CHANGELOG)
  list(APPEND compressed ${changelog}.gz)
  torvane_install_files(${CMAKE_INSTALL_DOCDIR} ${changelog}.gz)
endif()
# A computer room's configuration, commented out, as an example to copy to
# /etc/xdg/torvane2/torvane2.conf.
torvane_install_files(${CMAKE_INSTALL_DOCDIR}/examples ${PROJECT_SOURCE_DIR}/dist/torvane2.conf)
add_custom_target(install_documents ALL DEPENDS ${compressed})

torvane_install_files(${CMAKE_INSTALL_DATADIR}/applications dist/torvane2.desktop)
# The icon: the title's letters on their brown outline (tools/make-icons.py).
torvane_install_files(${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps dist/icons/torvane2.svg)
foreach(size IN ITEMS 16 22 24 32 48 64 128 256 512)
  install(FILES dist/icons/${size}x${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME torvane2.png)
  list(APPEND torvane_folders ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
set(metainfo ${CMAKE_BINARY_DIR}/dist/${TORVANE_APPSTREAM_ID}.metainfo.xml)
configure_file(dist/torvane2.metainfo.xml.in ${metainfo} @ONLY)
torvane_install_files(${CMAKE_INSTALL_DATADIR}/metainfo ${metainfo})
# The README, with the pictures it shows, where its links find them.
torvane_install_files(${CMAKE_INSTALL_DOCDIR} README.md)
file(GLOB screenshots ${PROJECT_SOURCE_DIR}/docs/screenshots/*.png)
torvane_install_files(${CMAKE_INSTALL_DOCDIR}/docs/screenshots ${screenshots})

# Every folder above and the ones between it and the prefix, deepest first.
set(all_folders "")
foreach(folder IN LISTS torvane_folders)
  while(folder AND NOT folder STREQUAL ".")
    list(APPEND all_folders ${folder})
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES all_folders)
list(SORT all_folders)
list(REVERSE all_folders)
list(JOIN all_folders "\n" all_folders)
file(WRITE ${torvane_folders_file} "${all_folders}\n")

# Each install records the files it wrote, with DESTDIR, in
# installed_files.txt, and the folders it made in installed_folders.txt;
# `uninstall` removes exactly those (the folders once empty). CMake's own
# install_manifest.txt leaves DESTDIR out, so it cannot say what a real
# install put where.
install(CODE "set(torvane_record \"${CMAKE_BINARY_DIR}/installed_files.txt\")")
install(CODE [[
  list(TRANSFORM CMAKE_INSTALL_MANIFEST_FILES PREPEND "$ENV{DESTDIR}" OUTPUT_VARIABLE written)
  list(JOIN written "\n" written)
  file(WRITE "${torvane_record}" "${written}\n")
  list(JOIN torvane_made "\n" made)
  file(WRITE "${torvane_new_folders}" "${made}\n")
]])
if(NOT TARGET uninstall)
  add_custom_target(uninstall
    COMMAND ${CMAKE_COMMAND} -DRECORD=${CMAKE_BINARY_DIR}/installed_files.txt
            -DFOLDERS=${CMAKE_BINARY_DIR}/installed_folders.txt
            -P ${PROJECT_SOURCE_DIR}/cmake/torvane_uninstall.cmake
    COMMENT "Removing the installed files")
endif()
