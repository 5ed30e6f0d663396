# Source files of src/server, listed one by one (paths from ${CMAKE_CURRENT_LIST_DIR}).
target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AdDto.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameHistory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GeneratedResolverGetFormatterHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/History.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessagePackFormatter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessagePackInitialize.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessagePackObjectBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessagePackSerializer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RankingCommunication.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RequestRunner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StringFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Url.cpp
  ${CMAKE_CURRENT_LIST_DIR}/User.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebRequestExtensions.cpp
)
# Records travel as MessagePack (header-only msgpack-cxx, without Boost); the text form uses
# raw Deflate; the request log renders replies as JSON.
target_link_libraries(game PUBLIC msgpackc-cxx ZLIB::ZLIB nlohmann_json::nlohmann_json)
target_compile_definitions(game PUBLIC MSGPACK_NO_BOOST)
