# One static library per layer folder and one test program per layer, each
# made from every source file in its folder, so adding a file needs no edit here.
# A folder without sources yet gives an interface library and no test program.

function(qm_add_layer folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    # The program's entry point is not part of any library.
    list(FILTER sources EXCLUDE REGEX "/app/Main\\.cpp$")
    if(sources)
        add_library(qm_${folder} STATIC ${sources})
        target_include_directories(qm_${folder} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(qm_${folder} PUBLIC ${ARGN})
    else()
        add_library(qm_${folder} INTERFACE)
        target_link_libraries(qm_${folder} INTERFACE ${ARGN})
    endif()
endfunction()

function(qm_add_layer_tests folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/tests/${folder}/*.h)
    # Programs a test runs beside ours are built on their own.
    list(FILTER sources EXCLUDE REGEX "/tests/${folder}/programs/")
    if(NOT sources)
        return()
    endif()
    add_executable(tests_${folder} ${sources})
    target_link_libraries(tests_${folder} PRIVATE ${ARGN} qm_test_support GTest::gtest GTest::gtest_main)
    target_compile_definitions(tests_${folder} PRIVATE
        QM_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
        QM_CORPUS_DIR="${PROJECT_SOURCE_DIR}/../shared/corpus")
    qm_register_test_suites(tests_${folder} ${folder})
endfunction()

# The longest suite (the end-to-end sessions) needs a few minutes under the
# sanitizers on two cores; a hung one is still stopped.
set(QM_TEST_SUITE_TIMEOUT 900)

# Registers each test suite of target as one ctest test, listed when ctest runs.
function(qm_register_test_suites target label)
    set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
    file(GENERATE OUTPUT "${include_file}" CONTENT
"execute_process(COMMAND \"${CMAKE_COMMAND}\"
    -D \"TEST_EXECUTABLE=$<TARGET_FILE:${target}>\"
    -D \"TEST_LABEL=${label}\"
    -D \"TEST_TIMEOUT=${QM_TEST_SUITE_TIMEOUT}\"
    -D \"SUITE_LIST_FILE=${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake\"
    -P \"${PROJECT_SOURCE_DIR}/cmake/GTestSuites.cmake\")
include(\"${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake\")
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
