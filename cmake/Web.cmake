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
  # The store's file lives in Emscripten's in-memory file system, read back from IndexedDB by
  # web/pre.js when the page opens. Each file sync (SQLite syncs at every commit) hands the changed
  # files to IndexedDB at once and returns (web/library.js, web/store-sync.js): nothing ever waits
  # on the browser's storage, so the program needs no Asyncify (which cost a third of its size).
  --js-library ${PROJECT_SOURCE_DIR}/web/library.js
  # The same program runs in the page and under node (the seeded headless runs).
  -sENVIRONMENT=web,node
  # The store's file system, copied to IndexedDB.
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  # Debian's emscripten has no HTML minifier.
  -sMINIFY_HTML=0
  -sEXPORTED_RUNTIME_METHODS=[ccall]
  --shell-file ${PROJECT_SOURCE_DIR}/web/shell.html
  # (SHELL: keeps CMake from folding the two --pre-js into one.)
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/store-sync.js"
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/pre.js"
  # Assets are packed beside the program (korvalen.data) and mounted at /assets, all but the
  # asset packs (KORVALEN_WEB_PACKS), which the game fetches when it first asks for them.
  --preload-file ${PROJECT_SOURCE_DIR}/assets@/assets "SHELL:--exclude-file *.md"
)
# Folders of assets/ shipped as asset packs of their own (engine/core/AssetPacks): each language's
# commentary (CommentryLibrary::PackName), so a first visit downloads only the chosen one.
file(GLOB KORVALEN_WEB_PACKS LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}/assets
  ${PROJECT_SOURCE_DIR}/assets/audio/commentary/*)
foreach(pack ${KORVALEN_WEB_PACKS})
  list(APPEND KORVALEN_WEB_LINK_OPTIONS "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/assets/${pack}")
endforeach()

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
  # Each pack beside the program: assets/audio/commentary/1 becomes commentary-1.pack.
  get_target_property(appDir korvalen BINARY_DIR)
  set(packs)
  foreach(pack ${KORVALEN_WEB_PACKS})
    get_filename_component(language ${pack} NAME)
    file(GLOB_RECURSE packed CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/${pack}/*)
    add_custom_command(OUTPUT ${appDir}/commentary-${language}.pack
      COMMAND node ${PROJECT_SOURCE_DIR}/web/pack.mjs ${PROJECT_SOURCE_DIR}/assets/${pack} /assets/${pack}
              ${appDir}/commentary-${language}.pack
      DEPENDS ${packed} ${PROJECT_SOURCE_DIR}/web/pack.mjs VERBATIM)
    list(APPEND packs ${appDir}/commentary-${language}.pack)
  endforeach()
  add_custom_target(korvalen_packs DEPENDS ${packs})
  add_dependencies(korvalen korvalen_packs)
  set_property(TARGET korvalen APPEND PROPERTY LINK_DEPENDS
    ${PROJECT_SOURCE_DIR}/web/shell.html ${PROJECT_SOURCE_DIR}/web/pre.js ${PROJECT_SOURCE_DIR}/web/store-sync.js
    ${PROJECT_SOURCE_DIR}/web/library.js ${PROJECT_SOURCE_DIR}/web/pack.mjs ${assets})
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL korvalen_web_app)
