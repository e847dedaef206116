# The readers of outside input behind one interface, over the host program's readers
# (hostapp's libraries): shared by the hostile-input suites and the fuzz targets.
add_library(jxtp_hostile_readers STATIC ${PROJECT_SOURCE_DIR}/tests/hostile/hostile_readers.cpp)
target_link_libraries(jxtp_hostile_readers PUBLIC jxtp_testsupport jxtp_files_fixture
                      jxtp_planjson jxtp_scenario jxtp_roadwaycsv jxtp_makeplan jxtp_core QuokkaObjects
                      jxtp_hostlibs jxtp_text nlohmann_json::nlohmann_json)
jxtp_test_code(jxtp_hostile_readers)
