# Build settings shared by every target of the project.

find_program(TARNEL_CCACHE ccache)
if(TARNEL_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_C_COMPILER_LAUNCHER "${TARNEL_CCACHE}")
    set(CMAKE_CXX_COMPILER_LAUNCHER "${TARNEL_CCACHE}")
endif()

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

# Assertions guard invariants of the model and stay in release builds.
string(REPLACE "-DNDEBUG" "" CMAKE_CXX_FLAGS_RELWITHDEBINFO "${CMAKE_CXX_FLAGS_RELWITHDEBINFO}")
string(REPLACE "-DNDEBUG" "" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
string(REPLACE "-DNDEBUG" "" CMAKE_C_FLAGS_RELWITHDEBINFO "${CMAKE_C_FLAGS_RELWITHDEBINFO}")
string(REPLACE "-DNDEBUG" "" CMAKE_C_FLAGS_RELEASE "${CMAKE_C_FLAGS_RELEASE}")
# Debug info is only wanted for line numbers in traces: keep object files small.
string(REPLACE "-g" "-g1" CMAKE_CXX_FLAGS_RELWITHDEBINFO "${CMAKE_CXX_FLAGS_RELWITHDEBINFO}")

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

# Address and undefined-behaviour sanitizers (scripts/sanitize.sh). The vptr
# check is left out: Qt's own libraries are not built with it.
if(TARNEL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize=vptr
        -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined -fno-sanitize=vptr)
endif()

# Fuzzers: every target is instrumented for coverage, the fuzz executables
# themselves link libFuzzer's main (tarnel_add_fuzzer).
if(TARNEL_BUILD_FUZZERS)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "TARNEL_BUILD_FUZZERS needs clang (CC=clang CXX=clang++)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# tarnel_add_test(NAME name SOURCES ... LIBRARIES ... [ENVIRONMENT ...])
# One Qt Test executable per area, run headless and with settings, caches and
# documents in a throw-away home folder so that a test never touches the user's.
# SANITIZE also builds and runs the test in the sanitizer build; XVFB runs it on a
# virtual X display with OpenGL (pixel checks of scene-graph geometry).
function(tarnel_add_test)
    cmake_parse_arguments(ARG "SANITIZE;XVFB" "NAME;TIMEOUT" "SOURCES;LIBRARIES;ENVIRONMENT" ${ARGN})
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_link_libraries(${ARG_NAME} PRIVATE Qt6::Test ${ARG_LIBRARIES})
    set_target_properties(${ARG_NAME} PROPERTIES AUTOMOC ON
        RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests/bin")
    if(ARG_XVFB)
        # Drawn checks: a virtual X display with Mesa's software OpenGL, since the
        # offscreen platform's software renderer skips custom scene-graph geometry.
        add_test(NAME ${ARG_NAME} COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${ARG_NAME}>)
        list(APPEND ARG_ENVIRONMENT QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=rhi QSG_RHI_BACKEND=opengl
            LIBGL_ALWAYS_SOFTWARE=1 QSG_RENDER_LOOP=basic)
    else()
        add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    set(test_home "${CMAKE_BINARY_DIR}/tests/home/${ARG_NAME}")
    set_tests_properties(${ARG_NAME} PROPERTIES
        TIMEOUT ${ARG_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;HOME=${test_home};XDG_CONFIG_HOME=${test_home}/.config;XDG_DATA_HOME=${test_home}/.local/share;XDG_CACHE_HOME=${test_home}/.cache;XDG_RUNTIME_DIR=${test_home}/run;QT_QUICK_BACKEND=software;${ARG_ENVIRONMENT}")
    if(ARG_SANITIZE)
        set_property(TEST ${ARG_NAME} APPEND PROPERTY LABELS sanitize)
        set_property(GLOBAL APPEND PROPERTY TARNEL_SANITIZE_TARGETS ${ARG_NAME})
    endif()
    file(MAKE_DIRECTORY "${test_home}/run")
    file(CHMOD "${test_home}/run" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endfunction()

# Precompiled Qt headers for the large libraries.
function(tarnel_precompile_qt target)
    target_precompile_headers(${target} PRIVATE
        <QtCore/QObject> <QtCore/QString> <QtCore/QList> <QtCore/QHash>
        <QtCore/QVariant> <QtCore/QDebug> <QtCore/QAbstractListModel>)
endfunction()

# Adds a sub-folder only once it has its build file, so that areas can land one
# after the other.
macro(tarnel_add_subdirectory dir)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
        add_subdirectory(${dir})
    endif()
endmacro()

# tarnel_add_fuzzer(NAME name SOURCES ... [LIBRARIES ...] CORPUS dir)
# A libFuzzer target. Its committed corpus is replayed once by CTest (labels
# "fuzz" and "sanitize"); a campaign is run by hand, see the README.
function(tarnel_add_fuzzer)
    cmake_parse_arguments(ARG "" "NAME;CORPUS" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBRARIES})
    target_link_options(${ARG_NAME} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz/bin")
    get_filename_component(corpus "${ARG_CORPUS}" ABSOLUTE)
    add_test(NAME ${ARG_NAME}_corpus COMMAND ${ARG_NAME} -runs=0 "${corpus}")
    set_tests_properties(${ARG_NAME}_corpus PROPERTIES LABELS "fuzz;sanitize" TIMEOUT 300)
    set_property(GLOBAL APPEND PROPERTY TARNEL_SANITIZE_TARGETS ${ARG_NAME})
endfunction()
