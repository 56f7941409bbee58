# Build settings shared by every target of the project.

find_program(TARNEL_CCACHE ccache)
if(TARNEL_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    # ccache only caches sources compiled against a precompiled header with
    # this sloppiness; without it every such source is compiled again. Depend
    # mode takes the headers a source uses from the compiler's dependency file
    # (Ninja asks for one) instead of running the preprocessor once more on
    # every cache miss (0.3-0.6 s per unity batch, within the noise of a
    # whole cold build on a busy machine).
    set(tarnel_ccache env CCACHE_SLOPPINESS=pch_defines,time_macros CCACHE_DEPEND=true "${TARNEL_CCACHE}")
    set(CMAKE_C_COMPILER_LAUNCHER ${tarnel_ccache})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${tarnel_ccache})
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        # A cached precompiled header must not carry the time it was made.
        add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
    endif()
endif()

# Unity builds: the sources of a target are compiled in batches, one
# translation unit per batch. On by default; -DCMAKE_UNITY_BUILD=OFF gives a
# plain build. Every source must build both ways: file-local helpers (static
# functions, anonymous namespaces, file-scope constants, macros) have names
# unique to their file, and no file relies on a file-local `using namespace`.
# A source that cannot share a unit is kept out by name with
# SKIP_UNITY_BUILD_INCLUSION and a comment saying why. Batches of 16 measured
# best: for the libraries 8 costs a fifth more, 32 saves a seventh cold but
# doubles the rebuild after a one-file change.
set(CMAKE_UNITY_BUILD ON CACHE BOOL "Compile the sources of each target in batches")
set(CMAKE_UNITY_BUILD_BATCH_SIZE 16 CACHE STRING "Sources per unity batch")

# Linker: mold or lld when installed (they link the whole tree several times
# faster than GNU ld), GNU ld otherwise. -DTARNEL_LINKER=bfd (or gold, lld,
# mold) picks one.
set(TARNEL_LINKER "" CACHE STRING "Linker for -fuse-ld= (empty: mold, lld or the default)")
if(NOT TARNEL_LINKER)
    include(CheckLinkerFlag)
    foreach(linker mold lld)
        check_linker_flag(CXX "-fuse-ld=${linker}" TARNEL_LINKER_${linker}_WORKS)
        if(TARNEL_LINKER_${linker}_WORKS)
            set(TARNEL_LINKER ${linker} CACHE STRING "Linker for -fuse-ld= (empty: mold, lld or the default)" FORCE)
            break()
        endif()
    endforeach()
endif()
if(TARNEL_LINKER)
    add_link_options(-fuse-ld=${TARNEL_LINKER})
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
# TARNEL_SANITIZE_OPTIMIZATION replaces the build type's -O level: -O0 (the
# default) checks the same (every address access and every undefined-behaviour
# check; only UBSan's object-size check needs the optimiser, and ASan covers
# those overflows) and compiles two to three times faster than -O2 under the
# sanitizers; the tests run somewhat slower. A fuzz campaign wants -O1.
set(TARNEL_SANITIZE_OPTIMIZATION "-O0" CACHE STRING "Optimisation level of the sanitizer build")
if(TARNEL_SANITIZE)
    # The checking build keeps every assertion: `assert` stays in every build
    # (above) and Q_ASSERT, which Qt compiles out of all but Debug builds
    # (QT_NO_DEBUG), is forced on, in our code and in Qt's inline code alike.
    add_compile_definitions(QT_FORCE_ASSERTS)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize=vptr
        -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined -fno-sanitize=vptr)
    foreach(lang C CXX)
        foreach(config RELWITHDEBINFO RELEASE MINSIZEREL)
            string(REGEX REPLACE "-O[0-3sg]" "${TARNEL_SANITIZE_OPTIMIZATION}"
                CMAKE_${lang}_FLAGS_${config} "${CMAKE_${lang}_FLAGS_${config}}")
        endforeach()
    endforeach()
endif()

# Fuzzers: the fuzz executables link libFuzzer's main (tarnel_add_fuzzer).
# With TARNEL_FUZZ_COVERAGE every target is instrumented for the coverage that
# guides a campaign; a build that only replays the committed corpora (the test
# script's) leaves it out, which makes the sanitizer build a quarter faster.
option(TARNEL_FUZZ_COVERAGE "Instrument every target for libFuzzer's coverage (fuzz campaigns)" ON)
if(TARNEL_BUILD_FUZZERS)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "TARNEL_BUILD_FUZZERS needs clang (CC=clang CXX=clang++)")
    endif()
    if(TARNEL_FUZZ_COVERAGE)
        add_compile_options(-fsanitize=fuzzer-no-link)
    endif()
endif()

# Test programs are glue around the code under test, which keeps the build
# type's optimisation: they are compiled with -Og, a third faster to build
# (the sanitizer build keeps its own level for them too).
if(TARNEL_SANITIZE)
    set(TARNEL_TEST_COMPILE_OPTIONS "")
else()
    set(TARNEL_TEST_COMPILE_OPTIONS $<$<NOT:$<CONFIG:Debug>>:-Og>)
endif()

# tarnel_add_test(NAME name SOURCES ... LIBRARIES ... [ENVIRONMENT ...])
# One Qt Test executable per area, run headless and with settings, caches and
# documents in a throw-away home folder so that a test never touches the user's.
# XVFB runs it on a virtual X display with OpenGL (pixel checks of scene-graph
# geometry). Every test runs in the sanitizer build (scripts/test.sh); the
# SANITIZE flag of earlier calls is accepted and changes nothing.
function(tarnel_add_test)
    cmake_parse_arguments(ARG "SANITIZE;XVFB" "NAME;TIMEOUT" "SOURCES;LIBRARIES;ENVIRONMENT" ${ARGN})
    # A listed helper header of tarnel_add_test_support is linked, not moc'ed again.
    get_property(support_headers GLOBAL PROPERTY TARNEL_TEST_SUPPORT_HEADERS)
    set(sources "")
    foreach(source IN LISTS ARG_SOURCES)
        get_filename_component(path "${source}" ABSOLUTE)
        list(FIND support_headers "${path}" index)
        if(index GREATER_EQUAL 0)
            get_property(support GLOBAL PROPERTY TARNEL_TEST_SUPPORT_LIBRARIES)
            list(GET support ${index} library)
            list(APPEND ARG_LIBRARIES ${library})
        else()
            list(APPEND sources "${source}")
        endif()
    endforeach()
    set(ARG_SOURCES ${sources})
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_link_libraries(${ARG_NAME} PRIVATE Qt6::Test ${ARG_LIBRARIES})
    target_compile_options(${ARG_NAME} PRIVATE ${TARNEL_TEST_COMPILE_OPTIONS})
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
    if(ARG_LIBRARIES MATCHES "(^|;)(ZqQuick|TarnelFramework)(;|$)")
        tarnel_precompile_qt(${ARG_NAME})
    endif()
    # Our QML compiled by an earlier build of the tree is never taken.
    if(ARG_LIBRARIES MATCHES "(^|;)(ZqQuick|ZqSketchQuick|TarnelFramework|TarnelApp)(;|$)")
        tarnel_use_qml_disk_cache_of_build(${ARG_NAME})
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    # A fresh build has no measured test times yet: the tests allowed the
    # longest run start first, so that none of them is left running alone at
    # the end of a parallel run.
    set_tests_properties(${ARG_NAME} PROPERTIES TIMEOUT ${ARG_TIMEOUT} COST ${ARG_TIMEOUT})
    tarnel_set_test_home(${ARG_NAME} "${ARG_ENVIRONMENT}")
endfunction()

# A program of our QML other than the delivered one (a test, a benchmark) keeps
# its QML disk cache per build, as the delivered program does: its home
# outlives the rebuilds of the tree, and Qt takes files compiled by an earlier
# build (ZqQmlUtils::useDiskCacheOfThisBuild).
function(tarnel_use_qml_disk_cache_of_build target)
    if(NOT TARGET tarnel_qml_disk_cache_of_build)
        add_library(tarnel_qml_disk_cache_of_build OBJECT
            "${PROJECT_SOURCE_DIR}/tests/common/testsupport/qmldiskcacheofthisbuild.cpp")
        target_link_libraries(tarnel_qml_disk_cache_of_build PUBLIC ZqQuick)
    endif()
    target_link_libraries(${target} PRIVATE tarnel_qml_disk_cache_of_build)
endfunction()

# tarnel_add_test_support(NAME name HEADER header LIBRARIES ...)
# A header of test helpers whose classes have Q_OBJECT, listed by many test
# programs: its meta-object code is made and compiled once, into a small static
# library (built only for the tests that need it). A test that lists the header
# among its sources links that library instead of running moc on the header and
# compiling the result once more. Declare it before the tests that list it.
function(tarnel_add_test_support)
    cmake_parse_arguments(ARG "" "NAME;HEADER" "LIBRARIES" ${ARGN})
    get_filename_component(header "${ARG_HEADER}" ABSOLUTE)
    add_library(${ARG_NAME} STATIC EXCLUDE_FROM_ALL "${header}")
    set_target_properties(${ARG_NAME} PROPERTIES AUTOMOC ON LINKER_LANGUAGE CXX)
    target_link_libraries(${ARG_NAME} PUBLIC Qt6::Test ${ARG_LIBRARIES})
    if(ARG_LIBRARIES MATCHES "(^|;)(ZqQuick|TarnelFramework)(;|$)")
        tarnel_precompile_qt(${ARG_NAME})
    endif()
    set_property(GLOBAL APPEND PROPERTY TARNEL_TEST_SUPPORT_HEADERS "${header}")
    set_property(GLOBAL APPEND PROPERTY TARNEL_TEST_SUPPORT_LIBRARIES ${ARG_NAME})
endfunction()

# Runs a test headless with settings, caches and documents in a throw-away
# home folder of its own, plus the given environment.
function(tarnel_set_test_home test environment)
    set(test_home "${CMAKE_BINARY_DIR}/tests/home/${test}")
    set_tests_properties(${test} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;HOME=${test_home};XDG_CONFIG_HOME=${test_home}/.config;XDG_DATA_HOME=${test_home}/.local/share;XDG_CACHE_HOME=${test_home}/.cache;XDG_RUNTIME_DIR=${test_home}/run;QT_QUICK_BACKEND=software;${environment}")
    file(MAKE_DIRECTORY "${test_home}/run")
    file(CHMOD "${test_home}/run" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endfunction()

# Precompiled Qt headers (Core, Gui, Qml, Quick) for every target that uses Qt
# Quick or Qml: the component library, the framework (libraries) and their
# tests (tarnel_add_test). Two headers are made, one for the libraries and one
# for the test programs (position-independent code and optimisation differ),
# each by a small owner target that the others reuse (REUSE_FROM). GCC takes a
# precompiled header only when every macro defined for its owner is defined
# alike for the user, so the owners get Qt's definitions and nothing more, and
# the header holds Qt's public headers only. The tests' header adds QThread:
# Qt Test includes it, and with it <future>, a tenth of a test's compile time.
function(tarnel_precompile_qt target)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
        set(owner tarnel_pch_tests)
        set(extra_headers <QtCore/QThread>)
    else()
        set(owner tarnel_pch_library)
        set(extra_headers "")
    endif()
    if(NOT TARGET ${owner})
        set(source "${CMAKE_BINARY_DIR}/pch/${owner}.cpp")
        if(type STREQUAL "EXECUTABLE")
            file(CONFIGURE OUTPUT "${source}" CONTENT "int main() { return 0; }\n")
            add_executable(${owner} "${source}")
            set_target_properties(${owner} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/pch")
            target_compile_options(${owner} PRIVATE ${TARNEL_TEST_COMPILE_OPTIONS})
        else()
            file(CONFIGURE OUTPUT "${source}" CONTENT "// Owner of the libraries' precompiled header.\n")
            add_library(${owner} OBJECT "${source}")
        endif()
        target_link_libraries(${owner} PRIVATE Qt6::Core Qt6::Gui Qt6::Qml Qt6::Quick)
        target_precompile_headers(${owner} PRIVATE
            <QtCore/QObject> <QtCore/QString> <QtCore/QList> <QtCore/QHash> <QtCore/QSet>
            <QtCore/QVariant> <QtCore/QDebug> <QtCore/QPointer> <QtCore/QUrl> <QtCore/QTimer>
            <QtCore/QDir> <QtCore/QFileInfo> <QtCore/QRegularExpression>
            <QtCore/QJsonObject> <QtCore/QJsonArray> <QtCore/QJsonDocument>
            <QtCore/QAbstractListModel> <QtCore/QSortFilterProxyModel>
            <QtGui/QGuiApplication> <QtGui/QImage>
            <QtQml/QJSEngine> <QtQml/QQmlEngine> <QtQml/QQmlComponent>
            <QtQuick/QQuickItem> <QtQuick/QQuickWindow> ${extra_headers})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# Adds a sub-folder only once it has its build file, so that areas can land one
# after the other.
macro(tarnel_add_subdirectory dir)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
        add_subdirectory(${dir})
    endif()
endmacro()

# tarnel_add_fuzzer(NAME name SOURCES ... [LIBRARIES ...] CORPUS dir)
# A libFuzzer target. Its committed corpus is replayed once by CTest (label
# "fuzz"); a campaign is run by hand, see the README.
function(tarnel_add_fuzzer)
    cmake_parse_arguments(ARG "" "NAME;CORPUS" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBRARIES})
    target_link_options(${ARG_NAME} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz/bin")
    get_filename_component(corpus "${ARG_CORPUS}" ABSOLUTE)
    add_test(NAME ${ARG_NAME}_corpus COMMAND ${ARG_NAME} -runs=0 "${corpus}")
    set_tests_properties(${ARG_NAME}_corpus PROPERTIES LABELS fuzz TIMEOUT 300)
    tarnel_set_test_home(${ARG_NAME}_corpus "")
endfunction()
