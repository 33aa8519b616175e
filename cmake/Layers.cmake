# The layers of the source tree and the rule that each includes only the layers below it.
# Included by the build, which refuses to compile anything while a fault stands, and by
# CheckLayers.cmake, which runs the same rule as a script.

# Bottom up; the game folders share one rank and may include each other.
set(FE_LAYER_RANKS engine platform mvvm game scenes frontend)
set(FE_GAME_DIRS app economy upgrades progression monetization minigames events effects)
# The web service is its own program: it sits at the top beside the front ends, and neither
# includes the other.
set(FE_SERVER_DIR server)
set(FE_LAYER_DIRS engine platform mvvm ${FE_GAME_DIRS} scenes frontend ${FE_SERVER_DIR})
set(FE_LAYER_SOURCE_GLOBS *.h *.hpp *.cpp *.cc *.inl)

# Outside libraries that only some folders may see, as pairs of an include pattern and the
# folders (or front-end subfolders) allowed to include it.
set(FE_GUARDED_LIBRARIES
  "SDL" "^(SDL2/|SDL[A-Za-z0-9_]*\\.h$)" "frontend/desktop"
  "SQLite" "^sqlite3(ext)?\\.h$" "engine platform server"
  "libcurl" "^curl/" "platform"
  "libnotify" "^(libnotify/|glib\\.h$|glib/|gio/)" "platform"
  "cpp-httplib" "^httplib\\.h$" "platform server"
  "PostgreSQL" "^(pqxx/|libpq-fe\\.h$)" "server")

# The rank of a top folder, or -1 for a folder that is no layer.
function(fe_layer_rank top out)
  if(top STREQUAL FE_SERVER_DIR)
    list(FIND FE_LAYER_RANKS frontend rank)
  elseif(top IN_LIST FE_GAME_DIRS)
    list(FIND FE_LAYER_RANKS game rank)
  else()
    list(FIND FE_LAYER_RANKS "${top}" rank)
  endif()
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

# The fault of one include written in `rel` (a path below the source root), or "" when it is fine.
function(fe_include_fault source_dir rel delimiter inc out)
  set(${out} "" PARENT_SCOPE)
  string(REGEX MATCH "^[^/]+" top "${rel}")
  string(REGEX MATCH "^frontend/[^/]+/" frontend_part "${rel}")
  set(place "${top}")
  if(frontend_part)
    string(REGEX REPLACE "/$" "" place "${frontend_part}")
  endif()

  if(inc MATCHES "(^|/)\\.\\.?(/|$)" OR inc MATCHES "^/" OR inc MATCHES "\\\\")
    set(${out} "a relative or absolute path hides which layer it reaches, name it from the source root"
        PARENT_SCOPE)
    return()
  endif()

  list(LENGTH FE_GUARDED_LIBRARIES n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 3)
    math(EXPR p "${i} + 1")
    math(EXPR a "${i} + 2")
    list(GET FE_GUARDED_LIBRARIES ${i} library)
    list(GET FE_GUARDED_LIBRARIES ${p} pattern)
    list(GET FE_GUARDED_LIBRARIES ${a} allowed)
    if(inc MATCHES "${pattern}")
      string(REPLACE " " ";" allowed "${allowed}")
      if(NOT top IN_LIST allowed AND NOT place IN_LIST allowed)
        list(JOIN allowed ", " names)
        set(${out} "${library} is seen only by ${names}" PARENT_SCOPE)
      endif()
      return()
    endif()
  endforeach()

  string(REGEX MATCH "^[^/]+/" first "${inc}")
  string(REGEX REPLACE "/$" "" first "${first}")
  if(delimiter STREQUAL "<" AND NOT (first AND IS_DIRECTORY "${source_dir}/${first}"))
    return()  # a system or outside library header
  endif()
  if(NOT first OR NOT first IN_LIST FE_LAYER_DIRS)
    if(first)
      set(${out} "${first}/ is no layer" PARENT_SCOPE)
    else()
      set(${out} "a header is named by its layer folder" PARENT_SCOPE)
    endif()
    return()
  endif()

  fe_layer_rank("${top}" mine)
  fe_layer_rank("${first}" theirs)
  if(theirs GREATER mine)
    set(${out} "${first}/ is a layer above ${top}/" PARENT_SCOPE)
  elseif(theirs EQUAL mine AND NOT top STREQUAL first AND NOT (top IN_LIST FE_GAME_DIRS))
    set(${out} "${first}/ and ${top}/ are separate programs at the top" PARENT_SCOPE)
  elseif(inc MATCHES "^frontend/desktop/" AND frontend_part AND NOT place STREQUAL "frontend/desktop")
    # The desktop front end brings SDL with it; only it and the program's entry point see it.
    set(${out} "frontend/desktop/ is seen only by itself and frontend/main.cpp" PARENT_SCOPE)
  endif()
endfunction()

# Every layering fault under source_dir, one "file: include: reason" line each.
function(fe_layer_faults source_dir out)
  set(faults "")
  foreach(dir ${FE_LAYER_DIRS})
    set(patterns "")
    foreach(g ${FE_LAYER_SOURCE_GLOBS})
      list(APPEND patterns "${source_dir}/${dir}/${g}")
    endforeach()
    file(GLOB_RECURSE files ${patterns})
    # The folders this one may name without a closer look: the layers at or below its rank,
    # except the front ends, whose subfolders have rules of their own.
    fe_layer_rank("${dir}" mine)
    set(plain "")
    foreach(other ${FE_LAYER_DIRS})
      fe_layer_rank("${other}" theirs)
      if(NOT theirs GREATER mine AND NOT other STREQUAL "frontend" AND NOT other STREQUAL FE_SERVER_DIR)
        list(APPEND plain "${other}")
      endif()
    endforeach()
    list(JOIN plain "|" plain)
    set(plain "^(${plain})/[A-Za-z0-9_/]+\\.(h|hpp)$")
    foreach(f ${files})
      file(RELATIVE_PATH rel "${source_dir}" "${f}")
      file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include")
      foreach(line ${lines})
        if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"]")
          continue()
        endif()
        set(delimiter "${CMAKE_MATCH_1}")
        set(inc "${CMAKE_MATCH_2}")
        # Standard headers are most of the lines and need no closer look.
        if(delimiter STREQUAL "<" AND inc MATCHES "^[a-z_]+$")
          continue()
        endif()
        if(delimiter STREQUAL "\"" AND inc MATCHES "${plain}")
          continue()
        endif()
        fe_include_fault("${source_dir}" "${rel}" "${delimiter}" "${inc}" fault)
        if(fault)
          if(delimiter STREQUAL "<")
            set(shown "<${inc}>")
          else()
            set(shown "\"${inc}\"")
          endif()
          list(APPEND faults "${rel}: ${shown}: ${fault}")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(${out} "${faults}" PARENT_SCOPE)
endfunction()

# A target that runs the check whenever a layer's source changes; every library depends on it,
# so a wrong include stops `cmake --build` before anything compiles.
function(fe_add_layer_check target)
  set(patterns "")
  foreach(dir ${FE_LAYER_DIRS})
    foreach(g ${FE_LAYER_SOURCE_GLOBS})
      list(APPEND patterns "${CMAKE_SOURCE_DIR}/${dir}/${g}")
    endforeach()
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}.stamp")
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${CMAKE_SOURCE_DIR}" -P "${FE_LAYERS_CMAKE_DIR}/CheckLayers.cmake"
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS ${sources} "${FE_LAYERS_CMAKE_DIR}/Layers.cmake" "${FE_LAYERS_CMAKE_DIR}/CheckLayers.cmake"
    COMMENT "Checking that every layer includes only downwards"
    VERBATIM)
  add_custom_target(${target} DEPENDS "${stamp}")
endfunction()

# Makes every library and program defined under dir (and its subdirectories) wait for the
# check, so a target added later needs no line of its own.
function(fe_require_layer_check target dir)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|INTERFACE_LIBRARY|EXECUTABLE)$")
      add_dependencies(${t} ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    fe_require_layer_check(${target} "${sub}")
  endforeach()
endfunction()

set(FE_LAYERS_CMAKE_DIR "${CMAKE_CURRENT_LIST_DIR}")
