# Source files of src/services, listed one by one (paths from ${CMAKE_CURRENT_LIST_DIR}).
target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AdBanner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdInterstitial.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdReward.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RateDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReviewManager.cpp
)
