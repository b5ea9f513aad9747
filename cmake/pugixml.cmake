# pugixml, the XML parser of landxml (and of roadplot's tests, which read its
# drawings back). Linux takes Debian's library; Debian ships none for Windows,
# so the cross build compiles the same version from Debian's source package,
# which tools/install-packages puts in /usr/src/pugixml.
if(CMAKE_CROSSCOMPILING)
  set(PUGIXML_SOURCE_DIR /usr/src/pugixml CACHE PATH "pugixml's source package, for the cross build")
  if(NOT EXISTS ${PUGIXML_SOURCE_DIR}/src/pugixml.cpp)
    message(FATAL_ERROR "No pugixml source in ${PUGIXML_SOURCE_DIR}: run tools/install-packages as root")
  endif()
  add_library(pugixml_from_source STATIC ${PUGIXML_SOURCE_DIR}/src/pugixml.cpp)
  target_include_directories(pugixml_from_source SYSTEM PUBLIC ${PUGIXML_SOURCE_DIR}/src)
  add_library(pugixml::pugixml ALIAS pugixml_from_source)
else()
  find_package(pugixml REQUIRED)
endif()
