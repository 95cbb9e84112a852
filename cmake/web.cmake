# The browser build (emscripten). scripts/web builds the libraries into a prefix and configures
# with CMAKE_FIND_ROOT_PATH set to it; the header-only libraries come from the host's /usr/include.

# Static installs of SDL2_ttf and SDL2_mixer define only their -static targets.
find_package(SDL2 REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_mixer REQUIRED)
foreach(lib SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()
find_package(Bullet REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)

# Header-only: a folder of links to just these, so that no other host header is seen.
set(ACRE_HOST_HEADERS ${PROJECT_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${ACRE_HOST_HEADERS})
foreach(dir nlohmann glm CLI)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: scripts/setup installs it")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${ACRE_HOST_HEADERS}/${dir} SYMBOLIC)
endforeach()
foreach(target nlohmann_json::nlohmann_json glm::glm CLI11::CLI11)
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${ACRE_HOST_HEADERS})
endforeach()

set(ACRE_CONTENT_PARENT "/")
set(ACRE_PLATFORM_LIBRARIES)
# The Coroutines TS spelling is the one this compiler has (engine/core/coroutine.h). The desktop's
# compiler is the one whose warnings the code answers to; clang's own extra ones stay quiet here.
add_compile_options(-fexceptions)
set(ACRE_QUIET_WARNINGS -Wno-deprecated-experimental-coroutine -Wno-potentially-evaluated-expression
  -Wno-unused-const-variable -Wno-unused-private-field)
add_link_options(-fexceptions)

# The page: acre.js, acre.wasm and acre.data (content and fonts) beside the page's own files, in
# build-web/web/.
function(acre_add_web_page)
  set(out ${PROJECT_BINARY_DIR}/web)
  add_executable(acre-web app/web/main.cpp)
  acre_link_all(acre-web)
  # SDL's sound resumes its audio context on the first touch through these; a "$" does not
  # survive CMake, ninja and the shell, so they go through a file.
  file(WRITE ${PROJECT_BINARY_DIR}/library_funcs.txt "[\"$autoResumeAudioContext\",\"$dynCall\"]")
  set(fonts /usr/share/fonts/truetype/dejavu)
  target_link_options(acre-web PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web -sEXIT_RUNTIME=0 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ccall','addRunDependency','removeRunDependency']"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_BINARY_DIR}/library_funcs.txt"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
  file(GLOB page_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/app/web/page/*)
  set_target_properties(acre-web PROPERTIES OUTPUT_NAME acre RUNTIME_OUTPUT_DIRECTORY ${out} SUFFIX .js
    LINK_DEPENDS "${content_files};${page_files}")
  add_custom_command(TARGET acre-web POST_BUILD
    COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/web/package_page.py ${PROJECT_SOURCE_DIR}/app/web/page ${out}
    COMMENT "Packing the page")
endfunction()
