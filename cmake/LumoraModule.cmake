# Helpers shared by every module's CMakeLists.

set(LUMORA_VERSION_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/version_record.cpp.in)

# lumora_version_record(target description [LEGAL text])
# Puts the project version, the given description and the legal notice (the
# product's unless given) into an ELF section of the target, where
# platform::ReadVersionRecord finds it in the file on disk.
function(lumora_version_record target description)
  cmake_parse_arguments(V "" "LEGAL" "" ${ARGN})
  set(LUMORA_VERSION_DESCRIPTION "${description}")
  set(LUMORA_VERSION_LEGAL "Copyright (C) 2026 Lumora02 developers")
  if(DEFINED V_LEGAL)
    set(LUMORA_VERSION_LEGAL "${V_LEGAL}")
  endif()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_version_record.cpp)
  configure_file(${LUMORA_VERSION_TEMPLATE} ${out} @ONLY)
  target_sources(${target} PRIVATE ${out})
endfunction()

# Exports exactly the names of the given linker version script.
function(lumora_exports target map)
  set_property(TARGET ${target} APPEND PROPERTY LINK_OPTIONS
    "-Wl,--version-script=${map}" "-Wl,--no-undefined")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${map})
endfunction()

# lumora_add_test(name SOURCES ... LIBS ... [QT])
# One test executable per module; QT tests run on the offscreen platform with a
# main that creates the QApplication only when tests really run.
function(lumora_add_test name)
  cmake_parse_arguments(T "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  # Tests live outside the program folder but load its libraries.
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    INSTALL_RPATH "${LUMORA_BIN_DIR}")
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest Threads::Threads)
  if(T_QT)
    target_link_libraries(${name} PRIVATE lumora_qt_test_main Qt6::Test)
    set(env "QT_QPA_PLATFORM=offscreen;LUMORA_BIN_DIR=${LUMORA_BIN_DIR}")
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
    set(env "LUMORA_BIN_DIR=${LUMORA_BIN_DIR}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()

# A test that the target's file exports exactly the given names.
function(lumora_export_test target)
  add_test(NAME ${target}_exports
    COMMAND ${PROJECT_SOURCE_DIR}/cmake/check_exports.sh $<TARGET_FILE:${target}> ${ARGN})
endfunction()
