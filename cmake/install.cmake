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

# The copyright and the changelog every Debian package carries in
# share/doc/routegen; the changelog compressed as Debian wants it.
set(debian_files ${CMAKE_SOURCE_DIR}/cmake/debian)
set(compressed_changelog ${CMAKE_BINARY_DIR}/doc/changelog.gz)
add_custom_command(OUTPUT ${compressed_changelog}
  COMMAND ${CMAKE_COMMAND} -E copy ${debian_files}/changelog ${CMAKE_BINARY_DIR}/doc/changelog
  COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/doc/changelog
  DEPENDS ${debian_files}/changelog VERBATIM)
add_custom_target(package_documents ALL DEPENDS ${compressed_changelog})
add_dependencies(installables package_documents)
install(FILES ${debian_files}/copyright ${compressed_changelog} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/routegen)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME routegen)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The maintainer's name and mail address, as in cmake/debian/changelog and
# copyright (keep the three alike).
set(ROUTEGEN_MAINTAINER "ROUTEGEN and GEOSEND developers <routegen@example.org>" CACHE STRING
  "The Debian package's maintainer: a name and a mail address")
set(CPACK_PACKAGE_CONTACT "${ROUTEGEN_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "road stake-out points and files for data collectors and total stations")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Programs for staking out a road from its design.\n"
  "\n"
  "routegen walks a road's baseline by station and stores stake-out points in\n"
  "a TDS coordinate file, and writes TDS point lists, TDS road design files\n"
  "and Geodimeter Roadline files. geosend uploads a Roadline file to a\n"
  "Geodimeter total station over a serial port; geosim stands in for the\n"
  "instrument on a pseudo-terminal. cogo moves points between a coordinate\n"
  "file and CSV and checks the file; landxml imports a road design from\n"
  "LandXML 1.2 and exports a job to it; roadplot draws a job's plan and\n"
  "profile, with the staked points, as SVG; stakeout stakes several offsets\n"
  "in one pass and checks measured points against the design.")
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
