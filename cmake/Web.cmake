# The web build: the same libraries compiled with emscripten to WebAssembly,
# drawn with WebGL 2 into the page's canvas (web/index.html), sound through the
# toolchain's OpenAL over Web Audio, the data folder kept in the browser
# (IndexedDB). Debian's header-only packages serve it as they serve the desktop;
# only their own folders are put on the include path, never the host's whole
# /usr/include.

set(RB_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${RB_HOST_HEADERS})
foreach(dir nlohmann glm stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: scripts/setup.sh installs it")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${RB_HOST_HEADERS}/${dir} SYMBOLIC)
endforeach()

add_library(rb_host_headers INTERFACE)
target_include_directories(rb_host_headers SYSTEM INTERFACE ${RB_HOST_HEADERS})
add_library(nlohmann_json::nlohmann_json ALIAS rb_host_headers)
add_library(glm::glm ALIAS rb_host_headers)
# One thread: the page's. Nothing to link for threads; OpenAL comes with the toolchain.
add_library(Threads::Threads INTERFACE IMPORTED)
set(RB_STB_INCLUDE ${RB_HOST_HEADERS}/stb)
set(OPENAL_INCLUDE_DIR "")
set(OPENAL_LIBRARY openal)

# Small and fast: size-optimised with link-time optimisation, the small allocator.
# The coroutine shim (engine/routine/Coroutine.h) is what the toolchain warns about.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_compile_options(-Oz -flto)
add_link_options(-Oz -flto)

# Only the letters the game writes are packed with the page: the font is the
# largest single thing it downloads.
find_program(RB_PYFTSUBSET pyftsubset REQUIRED)
set(RB_FONT_SOURCE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(RB_FONT_SUBSET ${CMAKE_BINARY_DIR}/assets/font.ttf)
set(RB_FONT_UNICODES "U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-201E,U+2022,U+2026,U+20AC,U+2190-2193,U+2212")
add_custom_command(
  OUTPUT ${RB_FONT_SUBSET}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/assets
  COMMAND ${RB_PYFTSUBSET} ${RB_FONT_SOURCE} --unicodes=${RB_FONT_UNICODES}
          --layout-features=kern --no-hinting --desubroutinize --output-file=${RB_FONT_SUBSET}
  DEPENDS ${RB_FONT_SOURCE}
  COMMENT "Font subset for the web build")
add_custom_target(rb_web_font DEPENDS ${RB_FONT_SUBSET})

# The game's executable becomes rubbleton.js + rubbleton.wasm + rubbleton.data
# beside index.html in the build folder.
function(rb_web_executable target)
  add_dependencies(${target} rb_web_font)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sMALLOC=emmalloc
    -sEXIT_RUNTIME=0
    -sEXPORTED_RUNTIME_METHODS=[ccall,FS]
    -lidbfs.js -lopenal -lhtml5
    --pre-js ${CMAKE_SOURCE_DIR}/platform/web/pre.js
    # Packed where the desktop reads the font, so the game looks in one place.
    --preload-file ${RB_FONT_SUBSET}@${RB_FONT_SOURCE})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${RB_FONT_SUBSET} ${CMAKE_SOURCE_DIR}/platform/web/pre.js)
  configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
endfunction()
