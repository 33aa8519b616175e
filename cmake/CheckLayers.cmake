# Fails when a source file includes a layer above its own, climbs out of its folder with a
# relative path, reaches a folder that is no layer (tests/, tools/...), or includes an
# outside library its layer must see only through engine/ and platform/.
# Run as: cmake -DSOURCE_DIR=<source root> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/Layers.cmake")

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers.cmake needs -DSOURCE_DIR=<source root>")
endif()
fe_layer_faults("${SOURCE_DIR}" faults)
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Layering faults:\n  ${text}")
endif()
