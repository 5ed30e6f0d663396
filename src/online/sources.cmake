# Source files of src/online, listed one by one (paths from ${CMAKE_CURRENT_LIST_DIR}).
target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OnlineManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OnlineGameController.cpp
)
