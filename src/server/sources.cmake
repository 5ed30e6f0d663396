# Source files of src/server, listed one by one (paths from ${CMAKE_CURRENT_LIST_DIR}).
target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AdDto.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameHistory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GeneratedResolverGetFormatterHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/History.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HistorySample.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InstallReferrer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InstallReferrerReceiver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessagePackFormatter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessagePackInitialize.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessagePackObjectBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessagePackSerializer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MvcInstallReferrer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MvcUser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RankingCommunication.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RedezorivUser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RequestRunner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StringFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Url.cpp
  ${CMAKE_CURRENT_LIST_DIR}/User.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserDataManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserSample.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebRequestExtensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/content/Incentive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/content/IncentiveController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/content/IncentiveDto.cpp
  ${CMAKE_CURRENT_LIST_DIR}/content/IncentiveEventBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/content/IncentiveManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/content/IncentiveSample.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings/General.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings/GeneralController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings/GeneralSample.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings/MarketInduction.cpp
)
# Records travel as MessagePack (header-only msgpack-cxx, without Boost); the text form uses
# raw Deflate; the request log renders replies as JSON.
target_link_libraries(game PUBLIC msgpackc-cxx ZLIB::ZLIB nlohmann_json::nlohmann_json)
target_compile_definitions(game PUBLIC MSGPACK_NO_BOOST)
# The account move and the server copy of the save.
target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/account/AccountChangeDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/account/AccountDialogPrefabs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/account/ChackUidReturn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/account/InputLimit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/account/SaveDataDialogManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/account/SaveDataIDDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/account/SaveDataInputChack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/account/SaveDataPassDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/account/SaveDataReception.cpp
  ${CMAKE_CURRENT_LIST_DIR}/account/SaveDataSend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/account/TakeOverUser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/account/Takeover.cpp
  ${CMAKE_CURRENT_LIST_DIR}/account/TakeoverSample.cpp
  ${CMAKE_CURRENT_LIST_DIR}/account/TakeoverCustom.cpp
  ${CMAKE_CURRENT_LIST_DIR}/account/UsedTakeover.cpp
  ${CMAKE_CURRENT_LIST_DIR}/account/UserSaveData.cpp
)
