# Helpers shared by every area's CMakeLists.txt.

# raridi_area(<area> SOURCES ... [DEPS ...] [PCH])
# One static library raridi_<area> per area of src/. The include root is src/, so
# headers are included as "db/Connection.h", "ui/FlexGrid.h" and so on.
function(raridi_area area)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;RESOURCES" ${ARGN})
  string(REPLACE "/" "_" libname "${area}")
  add_library(raridi_${libname} STATIC ${A_SOURCES} ${A_RESOURCES})
  target_include_directories(raridi_${libname} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(raridi_${libname} PUBLIC ${A_DEPS} raridi_qt)
  target_precompile_headers(raridi_${libname} REUSE_FROM raridi_pch)
endfunction()

# raridi_test(<area> SOURCES ... [DEPS ...] [DATABASE] [SHARDS n])
# One GoogleTest executable per area. A DATABASE suite is registered twice: <area>
# on SQLite and <area>_pg on PostgreSQL (the test script sets RARIDI_TEST_PG when it
# has started a server; without it the _pg run skips its database cases). A suite with
# SPLIT <filter> ... is run in parts side by side, each a process of its own: <area>_1
# the tests that the first GoogleTest filter names, <area>_2 those of the second, and so
# on, and a last part all the others. A long suite then takes a part of its time, each
# part well inside the timeout (a part that takes more than a third of it on a quiet
# machine is split again); a test that starts a child process of its own executable
# passes it a filter of its own, never the part's.
function(raridi_test area)
  cmake_parse_arguments(T "DATABASE" "" "SOURCES;DEPS;SPLIT" ${ARGN})
  string(REPLACE "/" "_" name "${area}")
  add_executable(test_${name} ${T_SOURCES})
  target_link_libraries(test_${name} PRIVATE ${T_DEPS} raridi_testsupport GTest::gtest GTest::gmock)
  target_precompile_headers(test_${name} REUSE_FROM raridi_pch)
  # Each run keeps its own desktop settings and home: the SQLite and PostgreSQL runs of
  # one suite go side by side, and a remembered login written by one must not be
  # cleared by the other halfway through a case.
  set(env "QT_QPA_PLATFORM=offscreen;RARIDI_SOURCE_DIR=${CMAKE_SOURCE_DIR};RARIDI_BUILD_DIR=${CMAKE_BINARY_DIR}")
  set(backends sqlite)
  if(T_DATABASE)
    list(APPEND backends postgres)
  endif()
  foreach(backend ${backends})
    set(run ${name})
    if(backend STREQUAL "postgres")
      set(run ${name}_pg)
    endif()
    set(runs "${run}|")
    if(T_SPLIT)
      set(runs "")
      set(part 0)
      foreach(filter ${T_SPLIT})
        math(EXPR part "${part} + 1")
        list(APPEND runs "${run}_${part}|--gtest_filter=${filter}")
      endforeach()
      math(EXPR part "${part} + 1")
      string(REPLACE ";" ":" named "${T_SPLIT}")
      list(APPEND runs "${run}_${part}|--gtest_filter=-${named}")
    endif()
    foreach(r ${runs})
      string(REPLACE "|" ";" r "${r}")
      list(GET r 0 test)
      list(LENGTH r n)
      set(args "")
      if(n GREATER 1)
        list(GET r 1 args)
      endif()
      add_test(NAME ${test} COMMAND test_${name} ${args})
      set_tests_properties(${test} PROPERTIES ENVIRONMENT "${env};RARIDI_SETTINGS_DIR=${CMAKE_BINARY_DIR}/test-settings/${test};RARIDI_HOME=${CMAKE_BINARY_DIR}/test-home/${test};RARIDI_TEST_BACKEND=${backend}" TIMEOUT 900)
    endforeach()
  endforeach()
endfunction()

# Gathers src/*/schema.sql (and src/helpers/*/schema.sql) into
# ${CMAKE_BINARY_DIR}/generated/schema.sql, rebuilt when any of them changes.
function(raridi_gather_schema)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*/schema.sql)
  list(SORT files)
  set(out ${CMAKE_BINARY_DIR}/generated/schema.sql)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} "-DFILES=${files}" -P ${CMAKE_SOURCE_DIR}/cmake/GatherSchema.cmake
    DEPENDS ${files} ${CMAKE_SOURCE_DIR}/cmake/GatherSchema.cmake
    COMMENT "Gathering the schema template"
    VERBATIM)
  add_custom_target(raridi_schema DEPENDS ${out})
  set(RARIDI_SCHEMA_FILE ${out} PARENT_SCOPE)
endfunction()
