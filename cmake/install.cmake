# Install rules, the CMake package, the pkg-config file and the CPack
# packages, in two layouts of the same programs, header and library:
#
# - the plain install (cmake --install, and the .tar.gz): the library, the
#   CMake package and roman.pc under lib/, the manual pages as they are and
#   the licence. Every path is relative to the prefix, so the tree works
#   wherever it is installed or moved.
# - the Debian layout, the install component "deb" that a plain install
#   leaves out and the .deb is made of: the library, the CMake package and
#   roman.pc in the multiarch library folder (lib/x86_64-linux-gnu), the
#   manual pages gzipped, a gzipped changelog and the machine-readable
#   copyright file, the programs stripped and without a runtime path. Its
#   prefix is /usr, and roman.pc names its folders plainly (/usr/include), as
#   Debian's own .pc files do.
include(CMakePackageConfigHelpers)

set(CPACK_PACKAGE_NAME roman)
set(CPACK_PACKAGE_VENDOR "The roman developers")
set(CPACK_PACKAGE_CONTACT "The roman developers <roman@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "The roman program shows the conversion at work and checks itself; roman-convert
converts values and files; libroman with roman.h, and the header-only
roman.hpp, let C and C++ programs convert numerals.")

write_basic_package_version_file(${PROJECT_BINARY_DIR}/roman-config-version.cmake
                                 COMPATIBILITY SameMajorVersion)
set(roman_man_pages ${PROJECT_SOURCE_DIR}/man/roman.1 ${PROJECT_SOURCE_DIR}/man/roman-convert.1)
set(roman_pc_cflags "")
if(BUILD_SHARED_LIBS AND WIN32)
  set(roman_pc_cflags " -DROMAN_SHARED")
endif()

# roman_install_layout(NAME COMPONENT LIBDIR PC_PREFIX [EXCLUDE_FROM_ALL]):
# the programs, the header, the library, the CMake package and roman.pc, with
# the library files under LIBDIR, as the install component COMPONENT.
# roman.pc's prefix is PC_PREFIX, or with "" its own place: ${pcfiledir} up to
# the prefix, wherever the tree is installed or moved.
function(roman_install_layout name component libdir pc_prefix)
  set(in ${component} ${ARGN})
  set(cmake_dir ${libdir}/cmake/roman)
  install(TARGETS roman roman-convert RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${in})
  install(TARGETS roman_library EXPORT roman-targets-${name}
          ARCHIVE DESTINATION ${libdir} COMPONENT ${in}
          LIBRARY DESTINATION ${libdir} COMPONENT ${in} NAMELINK_COMPONENT ${component}
          RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${in})
  install(FILES include/roman.h include/roman.hpp DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT ${in})
  install(FILES include/roman/detail.hpp include/roman/words.hpp DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/roman COMPONENT ${in})
  install(EXPORT roman-targets-${name} FILE roman-targets.cmake NAMESPACE roman::
          DESTINATION ${cmake_dir} COMPONENT ${in})
  install(FILES cmake/roman-config.cmake ${PROJECT_BINARY_DIR}/roman-config-version.cmake
          DESTINATION ${cmake_dir} COMPONENT ${in})

  set(roman_pc_prefix ${pc_prefix})
  if(NOT roman_pc_prefix)
    file(RELATIVE_PATH roman_pc_up /${libdir}/pkgconfig /)
    string(REGEX REPLACE "/$" "" roman_pc_up "${roman_pc_up}")
    set(roman_pc_prefix "\${pcfiledir}/${roman_pc_up}")
  endif()
  set(roman_pc_libdir ${libdir})
  configure_file(cmake/roman.pc.in ${PROJECT_BINARY_DIR}/${name}/roman.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${name}/roman.pc DESTINATION ${libdir}/pkgconfig
          COMPONENT ${in})
endfunction()

roman_install_layout(plain Unspecified ${CMAKE_INSTALL_LIBDIR} "")
install(FILES ${roman_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR TGZ)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(roman_deb_libdir lib)
  if(CMAKE_LIBRARY_ARCHITECTURE)
    set(roman_deb_libdir lib/${CMAKE_LIBRARY_ARCHITECTURE})
  endif()
  # cpack-generators.cmake installs the .deb's files under this prefix.
  set(CPACK_ROMAN_DEB_PREFIX /usr)
  roman_install_layout(deb deb ${roman_deb_libdir} ${CPACK_ROMAN_DEB_PREFIX} EXCLUDE_FROM_ALL)

  # The library lies in the system's own folder: no runtime path is needed.
  foreach(program roman roman-convert)
    install(CODE "file(RPATH_REMOVE FILE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${program}>\")"
            COMPONENT deb EXCLUDE_FROM_ALL)
  endforeach()

  # The copyright file in the machine-readable format, with the licence's
  # holder and terms as LICENSE has them: indented, "." for an empty line.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE roman_licence)
  string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" roman_match "${roman_licence}")
  set(roman_copyright "${CMAKE_MATCH_1}")
  string(FIND "${roman_licence}" "Permission" roman_terms_start)
  string(SUBSTRING "${roman_licence}" ${roman_terms_start} -1 roman_terms)
  string(STRIP "${roman_terms}" roman_terms)
  string(REPLACE "\n\n" "\n.\n" roman_terms "${roman_terms}")
  string(REPLACE "\n" "\n " roman_terms " ${roman_terms}")
  configure_file(cmake/copyright.in ${PROJECT_BINARY_DIR}/deb/copyright @ONLY)

  install(FILES ${PROJECT_BINARY_DIR}/deb/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR}
          COMPONENT deb EXCLUDE_FROM_ALL)

  # roman_gzip(SOURCE DESTINATION): SOURCE gzipped at build time and installed
  # in DESTINATION, as Debian ships manual pages and changelogs: at the
  # highest compression and without a time stamp, so that the package is the
  # same from one build to the next.
  find_program(GZIP gzip REQUIRED)
  function(roman_gzip source destination)
    get_filename_component(name ${source} NAME)
    set(gzipped ${PROJECT_BINARY_DIR}/deb/${name}.gz)
    add_custom_command(OUTPUT ${gzipped}
                       COMMAND ${GZIP} -9 -n -c ${source} > ${gzipped}
                       DEPENDS ${source} VERBATIM)
    add_custom_target(roman_gzip_${name} ALL DEPENDS ${gzipped})
    install(FILES ${gzipped} DESTINATION ${destination} COMPONENT deb EXCLUDE_FROM_ALL)
  endfunction()
  foreach(page IN LISTS roman_man_pages)
    roman_gzip(${page} ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
  roman_gzip(${PROJECT_SOURCE_DIR}/cmake/changelog ${CMAKE_INSTALL_DOCDIR})

  list(APPEND CPACK_GENERATOR DEB)
  # cpack-generators.cmake makes the .deb of this component alone.
  set(CPACK_ROMAN_DEB_PROJECT "${PROJECT_BINARY_DIR};${PROJECT_NAME};deb;/")
endif()

set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack-generators.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
