# Source files of src/app, listed one by one (paths from ${CMAKE_CURRENT_LIST_DIR}).
target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DialogParts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameBoot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameScenes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TitleContentScreens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TitleManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TitleServerDialogs.cpp
)
