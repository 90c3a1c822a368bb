# The folders of src/, lowest layer first; src/CMakeLists.txt says what each one holds.
set(BRK_LAYERS core platform math input script renderer engine gui collision physics sound network
    framework game levels)

# brk_library(<folder> [DEPENDS <lower layers and third-party targets>...])
# One static library per folder of src/, built from every source file in that folder.
function(brk_library folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  add_library(brk_${folder} STATIC ${sources})
  target_include_directories(brk_${folder} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(brk_${folder} PUBLIC ${ARG_DEPENDS})
endfunction()

# brk_whole_archive(<target> <brk libraries>...)
# Links whole archives: classes that are only ever created by name register themselves from
# object files that nothing else references, and a plain static link would drop them.
function(brk_whole_archive target)
  foreach(lib ${ARGN})
    # Linked normally too, for its usage requirements and the layers below it.
    target_link_libraries(${target} PRIVATE ${lib})
    target_link_options(${target} PRIVATE "SHELL:-Wl,--whole-archive $<TARGET_FILE:${lib}> -Wl,--no-whole-archive")
  endforeach()
endfunction()
