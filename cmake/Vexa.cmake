# Build helpers shared by every folder.

include(GoogleTest)

set(VEXA_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
if(VEXA_WERROR)
    list(APPEND VEXA_WARNINGS -Werror)
endif()

if(VEXA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# In a fuzzing build every library is compiled with libFuzzer's coverage instrumentation, so the
# fuzzers are guided by the code they exercise and not only by their own source.
if(VEXA_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
    add_link_options(-fsanitize=fuzzer-no-link)
endif()

function(vexa_add_subdirectory_if_present dir)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
        add_subdirectory(${dir})
    endif()
endfunction()

# Adds every sub-folder of the current folder that has a CMakeLists.txt.
function(vexa_add_all_subdirectories)
    file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT children)
    foreach(child ${children})
        if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()

# vexa_library(<name> [SOURCES files...] [DEPS targets...] [PRIVATE_DEPS targets...] [RECURSE])
# A static library made of the listed sources, or of every .cpp in the folder when none are listed
# (with RECURSE, also in its sub-folders that have no CMakeLists.txt of their own). DEPS are part of its
# interface (its headers include theirs); PRIVATE_DEPS only its sources use. The project root is on the
# include path, so headers are included as "folder/file.h".
function(vexa_library name)
    cmake_parse_arguments(ARG "RECURSE" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    if(NOT ARG_SOURCES)
        if(ARG_RECURSE)
            file(GLOB_RECURSE ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
        else()
            file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
        endif()
    endif()
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${VEXA_WARNINGS})
    if(ARG_DEPS)
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    endif()
    if(ARG_PRIVATE_DEPS)
        target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
    endif()
endfunction()

# vexa_test(<name> [SOURCES files...] [DEPS targets...])
# One GoogleTest binary of the .cpp files of the folder (or the listed ones), registered with CTest.
# The folder's sources of a vexa_test_support library made before it are left to that library. Tests
# run from their own folder in the build tree.
function(vexa_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    if(NOT ARG_SOURCES)
        file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
        get_property(support DIRECTORY PROPERTY VEXA_TEST_SUPPORT_SOURCES)
        if(support)
            list(REMOVE_ITEM ARG_SOURCES ${support})
        endif()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${VEXA_WARNINGS})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} vexa_testsupport GTest::gmock GTest::gtest)
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        DISCOVERY_MODE PRE_TEST
        NO_PRETTY_VALUES
        PROPERTIES ENVIRONMENT "VEXA_BUILD_DIR=${PROJECT_BINARY_DIR};VEXA_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# vexa_test_support(<name> [SOURCES files...] [HEADERS files...] [DEPS targets...])
# Helpers that the tests of other folders share: a static library of the sources, or an interface
# library of the headers when there are no sources. A test binary links it instead of compiling another
# folder's files, and the library's headers are its own for scripts/check-layers.
function(vexa_test_support name)
    cmake_parse_arguments(ARG "" "" "SOURCES;HEADERS;DEPS" ${ARGN})
    foreach(source ${ARG_SOURCES})
        get_filename_component(source ${source} ABSOLUTE)
        set_property(DIRECTORY APPEND PROPERTY VEXA_TEST_SUPPORT_SOURCES ${source})
    endforeach()
    if(ARG_SOURCES)
        add_library(${name} STATIC ${ARG_SOURCES} ${ARG_HEADERS})
        target_compile_options(${name} PRIVATE ${VEXA_WARNINGS})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS} vexa_testsupport GTest::gtest)
    else()
        add_library(${name} INTERFACE ${ARG_HEADERS})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS} vexa_testsupport GTest::gtest)
    endif()
endfunction()

# vexa_benchmark(<name> [SOURCES files...] [DEPS targets...])
function(vexa_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    if(NOT ARG_SOURCES)
        file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${VEXA_WARNINGS})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} vexa_bench_support)
    set_property(GLOBAL APPEND PROPERTY VEXA_BENCHMARKS ${name})
endfunction()

# vexa_fuzz_target(<name> SOURCES files... [DEPS targets...] CORPUS <folder>)
# With VEXA_FUZZ (clang) a libFuzzer binary; otherwise a binary that replays every file of the corpus
# through the same entry point, registered as an ordinary test.
function(vexa_fuzz_target name)
    cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;DEPS" ${ARGN})
    if(NOT IS_ABSOLUTE ${ARG_CORPUS})
        set(ARG_CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_CORPUS})
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${VEXA_WARNINGS})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    set_target_properties(${name} PROPERTIES VEXA_CORPUS ${ARG_CORPUS})
    if(VEXA_FUZZ)
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
        set_property(GLOBAL APPEND PROPERTY VEXA_FUZZERS ${name})
    else()
        target_link_libraries(${name} PRIVATE vexa_fuzz_replay)
    endif()
    if(VEXA_FUZZ)
        add_test(NAME ${name}.corpus COMMAND ${name} -runs=0 ${ARG_CORPUS})
    else()
        add_test(NAME ${name}.corpus COMMAND ${name} ${ARG_CORPUS})
    endif()
endfunction()

# vexa_write_target_lists()
# Writes the build tree's lists of what CI runs, one line per target, every time the project is
# configured (empty when the configuration builds none), fields separated by tabs:
#   benchmarks.txt  <target> <binary>
#   fuzzers.txt     <target> <binary> <seed corpus folder>
# CI reads these instead of asking the build tool which targets exist.
function(vexa_write_target_lists)
    get_property(benchmarks GLOBAL PROPERTY VEXA_BENCHMARKS)
    get_property(fuzzers GLOBAL PROPERTY VEXA_FUZZERS)
    set(bench_lines "")
    foreach(b ${benchmarks})
        string(APPEND bench_lines "${b}\t$<TARGET_FILE:${b}>\n")
    endforeach()
    set(fuzz_lines "")
    foreach(f ${fuzzers})
        get_target_property(corpus ${f} VEXA_CORPUS)
        string(APPEND fuzz_lines "${f}\t$<TARGET_FILE:${f}>\t${corpus}\n")
    endforeach()
    file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/benchmarks.txt CONTENT "${bench_lines}")
    file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/fuzzers.txt CONTENT "${fuzz_lines}")
endfunction()

# vexa_write_target_table()
# Writes targets.txt in the build tree: one line per target of the project, fields separated by tabs:
#   <target> <type> <folder of its CMakeLists.txt> <sources> <link libraries> <interface link libraries>
# (lists separated by ";", folders and sources relative to the project root). scripts/check-layers
# reads it to tell whether an include is backed by a link.
function(vexa_write_target_table)
    set(lines "")
    set(dirs ${PROJECT_SOURCE_DIR})
    while(dirs)
        list(POP_FRONT dirs dir)
        get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
        list(APPEND dirs ${children})
        get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
        file(RELATIVE_PATH reldir ${PROJECT_SOURCE_DIR} ${dir})
        foreach(t ${targets})
            get_target_property(type ${t} TYPE)
            if(type STREQUAL "UTILITY")
                continue()
            endif()
            foreach(property SOURCES LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
                get_target_property(${property} ${t} ${property})
                if(NOT ${property})
                    set(${property} "")
                endif()
            endforeach()
            string(APPEND lines "${t}\t${type}\t${reldir}\t${SOURCES}\t${LINK_LIBRARIES}\t${INTERFACE_LINK_LIBRARIES}\n")
        endforeach()
    endwhile()
    file(WRITE ${PROJECT_BINARY_DIR}/targets.txt "${lines}")
endfunction()
