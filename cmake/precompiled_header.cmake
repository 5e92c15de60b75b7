# Precompiled system headers that live outside the checkout.
#
# CMake's own precompiled headers have the checkout's path inside them, so nothing compiled against one
# is ever a cache hit elsewhere. These are built once, at configure time, into the user's cache folder
# and named by everything that went into them.

# One file of each precompiled library: an upgrade changes its date.
set(library_markers
    ${CMAKE_CXX_COMPILER} /usr/include/features.h /usr/include/fmt/core.h /usr/include/glm/glm.hpp
    /usr/include/boost/version.hpp /usr/include/nlohmann/json.hpp /usr/include/gtest/gtest.h)
file(GLOB standard_library_markers /usr/include/c++/*/version)
set(FERROWIND_LIBRARY_STAMP ${CMAKE_CXX_COMPILER_VERSION})
foreach(marker ${library_markers} ${standard_library_markers})
    file(TIMESTAMP ${marker} date UTC)
    list(APPEND FERROWIND_LIBRARY_STAMP ${date})
endforeach()

# use_precompiled_header(<target> <optimization flag> <header in cmake/>...)
function(use_precompiled_header target optimization)
    set(text "")
    foreach(header ${ARGN})
        file(READ ${PROJECT_SOURCE_DIR}/cmake/${header} header_text)
        string(APPEND text "${header_text}")
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/${header})
    endforeach()
    set(flags ${FERROWIND_LANGUAGE_FLAGS} ${optimization} -fpch-instantiate-templates -Xclang -fno-pch-timestamp)
    string(SHA1 name "${text};${flags};${FERROWIND_LIBRARY_STAMP}")
    set(folder ${FERROWIND_CACHE_DIR}/pch/${name})

    file(LOCK ${folder} DIRECTORY GUARD FUNCTION)
    if(NOT EXISTS ${folder}/system.h.pch)
        message(STATUS "Precompiling system headers for ${target}")
        file(WRITE ${folder}/system.h "${text}")
        file(WRITE ${folder}/system.h.pch.sum ${name})
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${flags} -x c++-header ${folder}/system.h
            -o ${folder}/system.h.pch WORKING_DIRECTORY ${folder} COMMAND_ERROR_IS_FATAL ANY)
    endif()
    # Emptying the cache folder configures the build again.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${folder}/system.h.pch)
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -include-pch -Xclang \"${folder}/system.h.pch\"")
endfunction()
