# Source files of src/services, listed one by one (paths from ${CMAKE_CURRENT_LIST_DIR}).
target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AdBanner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdInterstitial.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdReward.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppsFlyerManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ATTFirst.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ATTManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AttScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContinuousMeasurement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeviceIdentifierCustom.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ErrorCodeDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ErrorCodeManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GoogleAnalytics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GoogleAnalyticsEvent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GoogleAnalyticsManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GoogleAnalyticsScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GoogleAnalyticsThread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/iOSBackground.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalNotificationController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QualityManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RateDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReviewManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingScene.cpp
)
