# Libraries and programs made of whole folders, so that adding a file touches no list.
#
#   FOLDERS  every .cpp below these        HOT       optimized even in the dev preset
#   EXCEPT   but not those below these     TESTS     test code: never optimized, gtest precompiled
#   FILES    and these                     OPTIONAL  built only when asked for
#   USES     the libraries it builds on

macro(parse_room_arguments)
    cmake_parse_arguments(room "HOT;TESTS;OPTIONAL" "" "FOLDERS;EXCEPT;FILES;USES" ${ARGN})
    set(sources ${room_FILES})
    foreach(folder ${room_FOLDERS})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${folder}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    foreach(path ${room_EXCEPT})
        list(FILTER sources EXCLUDE REGEX "^${path}(/|$)")
    endforeach()
    if(NOT sources)
        set(sources ${PROJECT_BINARY_DIR}/empty.cpp)
        file(CONFIGURE OUTPUT ${sources} CONTENT "")
    endif()
endmacro()

macro(configure_room name)
    set(headers system_headers.h)
    if(room_TESTS)
        set(optimization -O0)
        list(APPEND headers test_headers.h)
    elseif(room_HOT)
        set(optimization ${FERROWIND_HOT_OPTIMIZATION})
    else()
        set(optimization ${FERROWIND_OPTIMIZATION})
    endif()
    target_compile_options(${name} PRIVATE ${optimization})
    use_precompiled_header(${name} ${optimization} ${headers})
    target_link_libraries(${name} PUBLIC ${room_USES})
endmacro()

function(add_room name)
    parse_room_arguments(${ARGN})
    add_library(${name} STATIC ${sources})
    configure_room(${name})
endfunction()

function(add_program name)
    parse_room_arguments(${ARGN})
    add_executable(${name} ${sources})
    configure_room(${name})
    add_dependencies(${name} assets)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ${room_OPTIONAL})
endfunction()
