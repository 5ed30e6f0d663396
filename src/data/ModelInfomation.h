#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

// The picture catalogue, kept for the whole run: racket textures, pictures and icons by racket
// row, and the player, grade and league icons by number. Pictures and textures are known by
// their names. A lookup outside a list gives its first entry; an empty list gives no picture
// (the empty name).
class ModelInfomation : public platform::Component {
public:
    // The catalogue in use; null until one is enabled.
    static ModelInfomation* Instance();

    int GetUserIconLength() const { return static_cast<int>(userIcons.size()); }
    // Puts the racket's texture on the own material of every direct child of the model that
    // has a renderer. Without textures the model keeps its own.
    void RacketTextureSet(platform::Transform* model, int racketId) const;
    std::string GetRacketSprite(int racketId) const;
    std::string GetRacketIcon(int racketId) const;
    std::string GetUserIcon(int iconNumber) const;
    std::string GetGradeIcon(int gradeNumber) const;
    std::string GetLeagueIcon(int leagueNumber) const;
    const std::string& GetFriendLeagueIcon() const { return friendLeagueIcon; }

    // The catalogue's contents, set where the catalogue's object is built. Racket lists are in
    // the racket table's row order.
    void SetRacketTextures(std::vector<std::string> textures) { racketTextures = std::move(textures); }
    void SetRacketImages(std::vector<std::string> images) { racketImages = std::move(images); }
    void SetRacketIcons(std::vector<std::string> icons) { racketIcons = std::move(icons); }
    void SetUserIcons(std::vector<std::string> icons) { userIcons = std::move(icons); }
    void SetGradeIcons(std::vector<std::string> icons) { gradeIcons = std::move(icons); }
    void SetLeagueIcons(std::vector<std::string> icons) { leagueIcons = std::move(icons); }
    void SetFriendLeagueIcon(std::string icon) { friendLeagueIcon = std::move(icon); }

protected:
    void OnEnable() override;

private:
    std::vector<std::string> racketTextures;
    std::vector<std::string> racketImages;
    std::vector<std::string> racketIcons;
    std::vector<std::string> userIcons;
    std::vector<std::string> gradeIcons;
    std::vector<std::string> leagueIcons;
    std::string friendLeagueIcon;
};
