# The readers of outside input behind one interface, and the host program's readers they
# feed: shared by the hostile-input suites and the fuzz targets.
find_path(HOSTILE_CSV_INCLUDE_DIR csv.h REQUIRED)
find_library(HOSTILE_CSV_LIBRARY csv REQUIRED)

add_library(jxtp_hostile_readers STATIC
  ${PROJECT_SOURCE_DIR}/tests/hostile/hostile_readers.cpp
  ${PROJECT_SOURCE_DIR}/tests/files/files_fixture.cpp
  ${PROJECT_SOURCE_DIR}/hostapp/PlanJson.cpp ${PROJECT_SOURCE_DIR}/hostapp/PlanJsonWriter.cpp
  ${PROJECT_SOURCE_DIR}/hostapp/PlanJsonDirect.cpp ${PROJECT_SOURCE_DIR}/hostapp/PlanJsonValues.cpp
  ${PROJECT_SOURCE_DIR}/hostapp/InputBounds.cpp
  ${PROJECT_SOURCE_DIR}/hostapp/Scenario.cpp
  ${PROJECT_SOURCE_DIR}/hostapp/MakeRoadways.cpp
  ${PROJECT_SOURCE_DIR}/hostapp/MakeRoadwaysCsv.cpp)
target_include_directories(jxtp_hostile_readers PUBLIC ${PROJECT_SOURCE_DIR}/hostapp
                           ${HOSTILE_CSV_INCLUDE_DIR})
target_link_libraries(jxtp_hostile_readers PUBLIC jxtp_testsupport jxtp_core QuokkaObjects
                      jxtp_hostlibs jxtp_text nlohmann_json::nlohmann_json
                      ${HOSTILE_CSV_LIBRARY})
