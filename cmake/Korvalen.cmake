# Shared build helpers: warnings, sanitizers, one library per module, one test binary per module.

set(KORVALEN_WARNINGS -Wall -Wextra -Wno-unused-parameter)
if(KORVALEN_SANITIZE)
  set(KORVALEN_SAN_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_compile_options(${KORVALEN_SAN_FLAGS})
  add_link_options(${KORVALEN_SAN_FLAGS})
endif()

# Adds every immediate subfolder of DIR that has a CMakeLists.txt, in name order.
function(korvalen_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir}
       ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# korvalen_module(NAME target [DEPS libs...] [SOURCES extra...])
# Builds every .cpp in the current folder (and its backend subfolders listed in SUBDIRS) into a
# static library. Headers are included as "engine/core/GameObject.h" from the repository root.
function(korvalen_module)
  cmake_parse_arguments(M "" "NAME" "DEPS;SUBDIRS;SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(sub ${M_SUBDIRS})
    file(GLOB subsrcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp)
    list(APPEND srcs ${subsrcs})
  endforeach()
  if(NOT srcs AND NOT M_SOURCES)
    # A module of headers only (or one just started): nothing to compile yet.
    add_library(${M_NAME} INTERFACE)
    target_include_directories(${M_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${M_NAME} INTERFACE ${M_DEPS})
    return()
  endif()
  add_library(${M_NAME} STATIC ${srcs} ${M_SOURCES})
  target_include_directories(${M_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${M_NAME} PRIVATE ${KORVALEN_WARNINGS})
  target_link_libraries(${M_NAME} PUBLIC ${M_DEPS})
  # The match's modules call each other both ways (the scoring calls the participants it scores,
  # the participants report to the scoring); the linker walks such a cycle a few times.
  set_property(TARGET ${M_NAME} PROPERTY LINK_INTERFACE_MULTIPLICITY 4)
endfunction()

# korvalen_test(NAME target DEPS libs...)
# One GoogleTest binary from every .cpp in the current folder; each test case is its own CTest test.
function(korvalen_test)
  cmake_parse_arguments(T "" "NAME" "DEPS;SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${T_NAME} ${srcs} ${T_SOURCES})
  target_compile_options(${T_NAME} PRIVATE ${KORVALEN_WARNINGS})
  target_link_libraries(${T_NAME} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE
    KORVALEN_SOURCE_DIR="${PROJECT_SOURCE_DIR}" KORVALEN_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null;SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()

# korvalen_bench(NAME target DEPS libs...)
function(korvalen_bench)
  cmake_parse_arguments(B "" "NAME" "DEPS;SOURCES" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_compile_options(${B_NAME} PRIVATE ${KORVALEN_WARNINGS})
  target_link_libraries(${B_NAME} PRIVATE ${B_DEPS} benchmark::benchmark)
  target_compile_definitions(${B_NAME} PRIVATE KORVALEN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()
