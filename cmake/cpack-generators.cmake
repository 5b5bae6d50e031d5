# Read by cpack once for each generator. The .deb is made of the Debian
# layout alone (the install component "deb"), its programs stripped; the
# other packages hold what a plain install puts in place.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_ROMAN_DEB_PROJECT}")
  set(CPACK_PACKAGING_INSTALL_PREFIX "${CPACK_ROMAN_DEB_PREFIX}")
  set(CPACK_STRIP_FILES ON)
endif()
