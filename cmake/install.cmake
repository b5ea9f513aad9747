# Installation and the Debian package.
#
# A program is installed (and goes into the package) by one line after its
# add_executable:
#     install_program(NAME)
# Every manual page man/*.1 is installed, compressed, beside the programs.
# `cmake --install build --prefix DIR` installs under DIR (bin/, share/man/man1/);
# `cpack -G DEB` in the build folder makes the .deb.
include(GNUInstallDirs)

# What `make install` and `make package` build: the installed programs and the
# compressed manual pages, without the test suite.
add_custom_target(installables)

function(install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  add_dependencies(installables ${target})
endfunction()

file(GLOB manual_pages CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/man/*.1)
set(compressed_pages)
foreach(page ${manual_pages})
  get_filename_component(page_name ${page} NAME)
  set(compressed ${CMAKE_BINARY_DIR}/man/${page_name}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E copy ${page} ${CMAKE_BINARY_DIR}/man/${page_name}
    COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/man/${page_name}
    DEPENDS ${page} VERBATIM)
  list(APPEND compressed_pages ${compressed})
endforeach()
add_custom_target(manual_pages ALL DEPENDS ${compressed_pages})
add_dependencies(installables manual_pages)
install(FILES ${compressed_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME routegen)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "ROUTEGEN and GEOSEND developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "road stake-out points and files for data collectors and total stations")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "ROUTEGEN walks a road's baseline by station and stores stake-out points in a\n"
  "TDS coordinate file, and writes TDS point lists, TDS road design files and\n"
  "Geodimeter Roadline files. GEOSEND uploads a Roadline file to a Geodimeter\n"
  "total station over a serial port, and geosim stands in for the instrument.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The run-time libraries the programs link against become the Depends line.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)

# The manual pages and the Debian package are checked on the Linux build.
if(NOT CMAKE_CROSSCOMPILING)
  enable_testing()
  add_subdirectory(${CMAKE_SOURCE_DIR}/tests/install ${CMAKE_BINARY_DIR}/tests/install)
endif()
