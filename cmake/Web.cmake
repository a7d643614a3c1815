# The WebAssembly build's options: scripts/build-web.sh configures the ordinary project with
# Emscripten's toolchain and passes this file as CMAKE_PROJECT_INCLUDE, so the native build never
# reads it. The libraries come from the prefix scripts/web-deps.sh builds (KORVALEN_WEB_PREFIX).
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "cmake/Web.cmake is for the Emscripten build only (scripts/build-web.sh)")
endif()

if(NOT EXISTS "${KORVALEN_WEB_PREFIX}/include/compat-cxx")
  message(FATAL_ERROR "KORVALEN_WEB_PREFIX must name the prefix scripts/web-deps.sh built (got '${KORVALEN_WEB_PREFIX}')")
endif()

# The engine and the game catch exceptions (bad JSON, a failing callback); Emscripten's default
# build would abort at the first throw instead.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# C++20 pieces Emscripten's libc++ lacks (scripts/web-compat), ahead of the sysroot. Its clang 14
# finds the coroutine machinery through the older names and says so for every routine; the
# shim makes that harmless, so the warning is silenced.
include_directories(SYSTEM ${KORVALEN_WEB_PREFIX}/include/compat-cxx)
add_compile_options(-Wno-deprecated-experimental-coroutine)

# OpenAL is Emscripten's own, over Web Audio (its headers are in the sysroot); CMake's finder
# does not know it.
if(NOT TARGET OpenAL::OpenAL)
  add_library(OpenAL::OpenAL INTERFACE IMPORTED)
  set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_LINK_LIBRARIES "-lopenal")
  set(OPENAL_FOUND TRUE)
  set(OpenAL_FOUND TRUE)
endif()

# Knobs of the page build, with what each is for.
set(KORVALEN_WEB_LINK_OPTIONS
  # A phone's browser gives memory on demand; start small so the page opens quickly.
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  # The renderer is GL ES 3 / GLSL ES 3.00: WebGL 2 exactly.
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  # The store's file lives in Emscripten's file system, mounted on IndexedDB by web/pre.js. With
  # Asyncify, a file sync (SQLite syncs at every commit) suspends the game until the browser has
  # stored the files, without blocking the page: a Save() that reports success has reached
  # persistent storage, and one the browser refuses fails with an I/O error. Without it a sync
  # would do nothing and a reload would lose every save.
  -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536
  # The same program runs in the page and under node (the seeded headless runs).
  -sENVIRONMENT=web,node
  # The store's file system, copied to IndexedDB.
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  # Debian's emscripten has no HTML minifier.
  -sMINIFY_HTML=0
  -sEXPORTED_RUNTIME_METHODS=[ccall]
  --shell-file ${PROJECT_SOURCE_DIR}/web/shell.html
  --pre-js ${PROJECT_SOURCE_DIR}/web/pre.js
  # Assets are packed beside the program (korvalen.data) and mounted at /assets.
  --preload-file ${PROJECT_SOURCE_DIR}/assets@/assets --exclude-file *.md
)

# The engine's test programs run under node, reading the source tree's fixtures straight from
# the disk (scripts/test-web.sh runs the ones listed in KORVALEN_WEB_TESTS).
# They never open a GL context, but a program that links the renderer (the screen walk of the
# integration tests) needs its WebGL 2 functions, as the page does.
set(KORVALEN_WEB_TEST_LINK_OPTIONS
  -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

function(korvalen_web_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    korvalen_web_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Applied once every target exists: the game becomes korvalen.html/.js/.wasm/.data.
function(korvalen_web_app)
  korvalen_web_targets(${PROJECT_SOURCE_DIR} all)
  foreach(t ${all})
    if(t MATCHES "^test_")
      target_link_options(${t} PRIVATE ${KORVALEN_WEB_TEST_LINK_OPTIONS})
    endif()
  endforeach()
  if(NOT TARGET korvalen)
    return()
  endif()
  set_target_properties(korvalen PROPERTIES SUFFIX ".html")
  target_link_options(korvalen PRIVATE ${KORVALEN_WEB_LINK_OPTIONS})
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
  set_property(TARGET korvalen APPEND PROPERTY LINK_DEPENDS
    ${PROJECT_SOURCE_DIR}/web/shell.html ${PROJECT_SOURCE_DIR}/web/pre.js ${assets})
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL korvalen_web_app)
