# The compiler's flags, the compiler cache and the linker.

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    message(FATAL_ERROR "g++ miscompiles temporaries in co_await. Use clang 19: cmake --preset dev")
elseif(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
    message(FATAL_ERROR "Ferrowind is built with clang 19 or later: cmake --preset dev")
endif()

set(FERROWIND_FLAGS "" CACHE STRING "Flags for compiling and linking everything")
set(FERROWIND_HOT_OPTIMIZATION -O2 CACHE STRING "Optimization of the engine and the pipeline")
set(FERROWIND_OPTIMIZATION -O2 CACHE STRING "Optimization of the other rooms")

# What every checkout of this user shares: precompiled headers, rendered art and sound.
if(IS_ABSOLUTE "$ENV{XDG_CACHE_HOME}")
    set(FERROWIND_CACHE_DIR $ENV{XDG_CACHE_HOME}/ferrowind)
elseif(IS_ABSOLUTE "$ENV{HOME}")
    set(FERROWIND_CACHE_DIR $ENV{HOME}/.cache/ferrowind)
else()
    set(FERROWIND_CACHE_DIR ${PROJECT_BINARY_DIR}/cache)
endif()

separate_arguments(preset_flags UNIX_COMMAND "${FERROWIND_FLAGS}")
# Fused multiply-adds are off so that a seed gives the same battle in every build.
set(FERROWIND_LANGUAGE_FLAGS -std=c++20 -fno-pie -pthread -ffp-contract=off -DGLM_FORCE_CTOR_INIT ${preset_flags})
# What players get uses the instructions that every 64-bit desktop processor of the last fifteen years has
# (x86-64-v2: SSE4.2 and POPCNT, so that a bit count is one instruction, not a library call). The next level
# up, with AVX, is missing from low-end processors sold until recently. None of it fuses or reorders
# arithmetic, so a seed gives the same battle as in the other builds.
if("-DNDEBUG" IN_LIST preset_flags AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$")
    list(APPEND FERROWIND_LANGUAGE_FLAGS -march=x86-64-v2)
endif()
add_compile_options(${FERROWIND_LANGUAGE_FLAGS} ${FERROWIND_HOT_OPTIMIZATION}
    -Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers
    -Wno-missing-designated-field-initializers)
add_link_options(-fuse-ld=mold -no-pie -pthread ${preset_flags})
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# Thin archives without an index cost nothing to make, and mold needs no more.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcST <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qST <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

# With these settings one checkout's objects serve every other. Keep absolute paths out of compile
# definitions, or they will not.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env
        CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_PCH_EXTSUM=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
    # Only the project's own headers are tracked; the precompiled header's name stands for the system's.
    set(CMAKE_DEPFILE_FLAGS_CXX "-MMD -MT <DEP_TARGET> -MF <DEP_FILE>")
endif()
