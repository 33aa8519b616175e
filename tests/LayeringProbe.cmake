# Shows that the build refuses each kind of wrong include: in a scratch copy of the tree it
# writes one bad include at a time into a source file and expects `cmake --build` to stop
# with the matching layering fault, after the untouched copy has passed the same check.
# Run as: cmake -DSOURCE_DIR=<source root> -DSCRATCH_DIR=<empty folder> -DGENERATOR=<generator>
#               [-DMAKE_PROGRAM=<path>] -P LayeringProbe.cmake
cmake_minimum_required(VERSION 3.25)
include("${SOURCE_DIR}/cmake/Layers.cmake")

set(src "${SCRATCH_DIR}/src")
set(bin "${SCRATCH_DIR}/build")
file(REMOVE_RECURSE "${SCRATCH_DIR}")
file(MAKE_DIRECTORY "${src}")
file(COPY "${SOURCE_DIR}/CMakeLists.txt" "${SOURCE_DIR}/cmake" DESTINATION "${src}")
foreach(dir ${FE_LAYER_DIRS})
  if(IS_DIRECTORY "${SOURCE_DIR}/${dir}")
    file(COPY "${SOURCE_DIR}/${dir}" DESTINATION "${src}" FILES_MATCHING
         PATTERN "*.h" PATTERN "*.hpp" PATTERN "*.cpp" PATTERN "*.cc" PATTERN "*.inl")
  endif()
endforeach()

set(configure "${CMAKE_COMMAND}" -S "${src}" -B "${bin}" -G "${GENERATOR}"
    -DFE_BUILD_TESTS=OFF -DFE_BUILD_BENCH=OFF -DFE_BUILD_DESKTOP=OFF -DFE_BUILD_SERVER=OFF)
if(MAKE_PROGRAM)
  list(APPEND configure "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}")
endif()
execute_process(COMMAND ${configure} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "The scratch copy does not configure:\n${out}")
endif()

# The copy as it is must pass, or every case below would prove nothing.
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${bin}" --target fe_layers
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "The untouched copy fails the layering check:\n${out}")
endif()

# Each case: the folder written into, the include, and the fault the build must report.
set(cases
  "economy|#include \"../scenes/GameScenes.h\"|a relative or absolute path hides which layer it reaches"
  "engine|#include \"tests/support/TempDir.h\"|tests/ is no layer"
  "mvvm|#include \"economy/PlayerData.h\"|economy/ is a layer above mvvm/"
  "frontend/headless|#include <SDL.h>|SDL is seen only by frontend/desktop"
  "frontend/headless|#include <httplib.h>|cpp-httplib is seen only by platform, server")

set(failures "")
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(POP_FRONT fields folder line expected)
  file(GLOB victims "${src}/${folder}/*.cpp")
  list(SORT victims)
  list(GET victims 0 victim)
  file(RELATIVE_PATH rel "${src}" "${victim}")
  file(READ "${victim}" original)
  file(APPEND "${victim}" "${line}\n")
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${bin}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  file(WRITE "${victim}" "${original}")
  string(REGEX REPLACE "^#include " "" inc "${line}")
  string(FIND "${out}" "${rel}: ${inc}: ${expected}" at)
  if(rc EQUAL 0)
    list(APPEND failures "the build passed with ${line} in ${rel}")
  elseif(at EQUAL -1)
    list(APPEND failures "${line} in ${rel} failed the build without \"${expected}\":\n${out}")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
file(REMOVE_RECURSE "${SCRATCH_DIR}")
