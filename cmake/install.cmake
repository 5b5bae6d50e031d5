# Install rules, the CMake package, the pkg-config file and the CPack
# packages. Every installed path is relative to the install prefix, so the
# tree works wherever it is installed or moved.
include(CMakePackageConfigHelpers)

set(roman_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/roman)

install(TARGETS roman roman-convert RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS roman_library EXPORT roman-targets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} NAMELINK_COMPONENT Unspecified
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES include/roman.h include/roman.hpp DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES man/roman.1 man/roman-convert.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(EXPORT roman-targets NAMESPACE roman:: DESTINATION ${roman_cmake_dir})
install(FILES cmake/roman-config.cmake DESTINATION ${roman_cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/roman-config-version.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/roman-config-version.cmake DESTINATION ${roman_cmake_dir})

# roman.pc finds the prefix from its own place: ${pcfiledir} up to the prefix.
file(RELATIVE_PATH roman_pc_prefix /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" roman_pc_prefix "${roman_pc_prefix}")
set(roman_pc_cflags "")
if(BUILD_SHARED_LIBS AND WIN32)
  set(roman_pc_cflags " -DROMAN_SHARED")
endif()
configure_file(cmake/roman.pc.in ${PROJECT_BINARY_DIR}/roman.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/roman.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

set(CPACK_PACKAGE_NAME roman)
set(CPACK_PACKAGE_VENDOR "The roman developers")
set(CPACK_PACKAGE_CONTACT "The roman developers <roman@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "The roman program shows the conversion at work and checks itself; roman-convert
converts values and files; libroman and roman.h let C and C++ programs call the
conversion routines.")
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
