// Labels and pictures bound to the text table, and the Chinese font switch.
#include <gtest/gtest.h>

#include "data/FontManager.h"
#include "data/Language.h"
#include "data/Localization.h"
#include "data/LocalizationImage.h"
#include "data/LocalizationUi.h"
#include "data/LocalizationUiCustom.h"
#include "data/SaveData.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "support/HostTestFixture.h"

using platform::GameObject;
using platform::ui::Label;
using platform::ui::Picture;

namespace {

// The first row names the columns. Key 3 stops after its Japanese text, which gives the tests a
// row with missing columns.
constexpr const char* kTable =
    "key\tJapanese\tEnglish\tChinese\n"
    "1\tはい\tYes\t是\n"
    "2\tいいえ\tNo\t否\n"
    "3\tだけ\n";

Label* MakeLabel(const std::string& name, const std::string& font = "") {
    Label* label = GameObject::Create(name)->AddComponent<Label>();
    label->SetFont(font);
    return label;
}

}  // namespace

class LocalizationBindingTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        // Registered before a test body asks for its first text, so the tests read these three
        // rows rather than the shipped table.
        platform::Resources::RegisterText("Localization.tsv", kTable);
    }
    // The number is stored first, because SetLanguage reads the choice from there. The call then
    // also rewrites the bound labels and pictures.
    void Choose(Language::LANGUAGE language) {
        SaveData::SetLanguageKey(static_cast<int>(language));
        Language::SetLanguage();
    }
    // The bindings of the shared table; a separate table keeps its own list.
    const std::vector<Localization::KeyAndUiText>& Registry() { return Localization::Instance().KeyAndUiTextList(); }
};

TEST_F(LocalizationBindingTest, BindingALabelAgainChangesItsKeyAndKeepsOneEntry) {
    Label* label = MakeLabel("Answer");
    Localization::SetLocalizationText("1", label);
    EXPECT_EQ(label->Text(), "はい");
    // Binding the same label again must replace its key. With a second entry, a language change
    // would write both texts and the later one would win.
    Localization::SetLocalizationText("2", label);
    ASSERT_EQ(Registry().size(), 1u);
    EXPECT_EQ(Registry()[0].key, "2");
    EXPECT_EQ(label->Text(), "いいえ");

    Choose(Language::LANGUAGE::English);
    // The label follows the language through its new key 2, without being bound again.
    EXPECT_EQ(label->Text(), "No");
}

TEST_F(LocalizationBindingTest, MissingKeyOrColumnWritesTheEmptyText) {
    Label* label = MakeLabel("Answer");
    label->SetText("old");
    // No row has key 99. The old text is cleared rather than left standing.
    Localization::SetLocalizationText("99", label);
    EXPECT_EQ(label->Text(), "");
    // Row 3 has no English cell, and the result is empty; it doesn't fall back to the Japanese
    // text.
    Localization::SetLocalizationText("3", label, "English");
    EXPECT_EQ(label->Text(), "");
    Localization::SetLocalizationText("3", label, "Japanese");
    EXPECT_EQ(label->Text(), "だけ");
    Localization::SetLocalizationText("1", label, "Klingon");  // no such column: the first one
    EXPECT_EQ(label->Text(), "はい");
}

TEST_F(LocalizationBindingTest, EmptyKeyOrNoLabelBindsNothing) {
    Label* label = MakeLabel("Answer");
    label->SetText("kept");
    // Neither call may touch the label or leave an entry behind, since an entry without a label
    // could never be written.
    Localization::SetLocalizationText("", label);
    Localization::SetLocalizationText("1", nullptr);
    EXPECT_EQ(label->Text(), "kept");
    EXPECT_TRUE(Registry().empty());
}

TEST_F(LocalizationBindingTest, ExplicitTableOverloadUsesThatTablesColumn) {
    Localization other = Localization::FromRows(TsvAsset::Parse(kTable));
    // A table built from rows gets its column set here, independent of the game's language. The
    // shared table therefore stays in Japanese with no binding.
    other.InitializeColumn("Chinese");
    Label* label = MakeLabel("Answer");
    Localization::SetLocalizationText("1", label, other);
    EXPECT_EQ(label->Text(), "是");
    EXPECT_EQ(other.KeyAndUiTextList().size(), 1u);
    EXPECT_TRUE(Registry().empty());
}

TEST_F(LocalizationBindingTest, DestroyedLabelsAreDroppedFromTheRegistries) {
    Label* gone = MakeLabel("Gone");
    Label* kept = MakeLabel("Kept");
    Localization::SetLocalizationText("1", gone);
    Localization::SetLocalizationText("2", kept);
    // The registry isn't told about the destruction. The dead entry stays until the next language
    // change or binding walks the list.
    platform::Object::DestroyImmediate(&gone->GetGameObject());

    Choose(Language::LANGUAGE::Chinese);  // skips and drops the gone label
    ASSERT_EQ(Registry().size(), 1u);
    EXPECT_EQ(kept->Text(), "否");

    Label* again = MakeLabel("Again");
    Localization::SetLocalizationText("1", again);
    platform::Object::DestroyImmediate(&again->GetGameObject());
    Localization::SetLocalizationText("1", kept);  // binding drops the gone entry on its way
    ASSERT_EQ(Registry().size(), 1u);
    EXPECT_EQ(Registry()[0].text.Get(), kept);

    GameObject* pictureObject = GameObject::Create("Logo");
    pictureObject->AddComponent<Picture>();
    auto* image = pictureObject->AddComponent<LocalizationImage>();
    image->imageList = {"logo_jp", "logo_en", "logo_cn"};
    // Registration happens on enabling. The component was already enabled when it was added,
    // before it had its sprites, so it is switched off and on to register with them.
    image->SetEnabled(false);
    image->SetEnabled(true);
    ASSERT_EQ(Localization::Instance().LocalizationImageList().size(), 1u);
    platform::Object::DestroyImmediate(pictureObject);
    Choose(Language::LANGUAGE::English);
    // Picture bindings are cleared out by a language change in the same way as labels.
    EXPECT_TRUE(Localization::Instance().LocalizationImageList().empty());
}

TEST_F(LocalizationBindingTest, LabelBindingsWriteOnEnableAndFollowLanguageChanges) {
    GameObject* object = GameObject::Create("Title");
    Label* label = object->AddComponent<Label>();
    auto* binding = object->AddComponent<LocalizationUi>();
    binding->key = "1";
    // Switching off and on makes the binding write again, now that its key is set.
    binding->SetEnabled(false);
    binding->SetEnabled(true);
    EXPECT_EQ(label->Text(), "はい");
    // The binding found the label on its own object; the test never assigned it.
    EXPECT_EQ(binding->text.Get(), label);

    GameObject* numbered = GameObject::Create("Numbered");
    Label* numberedLabel = numbered->AddComponent<Label>();
    auto* custom = numbered->AddComponent<LocalizationUiCustom>();
    // This variant takes its key as a number, and 2 finds the same row as the text key "2".
    custom->key = 2;
    custom->SetEnabled(false);
    custom->SetEnabled(true);
    EXPECT_EQ(numberedLabel->Text(), "いいえ");

    Choose(Language::LANGUAGE::English);
    EXPECT_EQ(label->Text(), "Yes");
    EXPECT_EQ(numberedLabel->Text(), "No");
    EXPECT_EQ(Registry().size(), 2u);
}

TEST_F(LocalizationBindingTest, ACopyOfABoundLabelBindsItsOwnLabel) {
    GameObject* original = GameObject::Create("Option");
    Label* originalLabel = original->AddComponent<Label>();
    // The key is set after the component was enabled, and the original isn't enabled again. Its
    // label therefore stays empty, as the last check expects.
    original->AddComponent<LocalizationUi>()->key = "1";
    GameObject* copy = platform::Object::Instantiate(original);
    Label* copyLabel = copy->GetComponent<Label>();
    copy->GetComponent<LocalizationUi>()->key = "2";
    // Turning the object off and on enables the copied binding with its new key. It has to bind
    // the label beside it, not the original's.
    copy->SetActive(false);
    copy->SetActive(true);
    EXPECT_EQ(copy->GetComponent<LocalizationUi>()->text.Get(), copyLabel);
    EXPECT_EQ(copyLabel->Text(), "いいえ");
    EXPECT_EQ(originalLabel->Text(), "");
}

TEST_F(LocalizationBindingTest, PictureBindingShowsTheColumnsSpriteAndRegistersOnce) {
    GameObject* object = GameObject::Create("Logo");
    Picture* picture = object->AddComponent<Picture>();
    picture->SetSprite("plain");
    auto* image = object->AddComponent<LocalizationImage>();
    // Two sprites for three columns, so the Chinese column has none. A column without a sprite
    // keeps the picture as it is.
    image->imageList = {"logo_jp", "logo_en"};
    image->SetEnabled(false);
    image->SetEnabled(true);
    // The second round of switching must not add a second entry for the same picture.
    image->SetEnabled(false);
    image->SetEnabled(true);
    EXPECT_EQ(Localization::Instance().LocalizationImageList().size(), 1u);
    EXPECT_EQ(picture->Sprite(), "logo_jp");

    Choose(Language::LANGUAGE::English);
    EXPECT_EQ(picture->Sprite(), "logo_en");
    Choose(Language::LANGUAGE::Chinese);  // no Chinese sprite: unchanged
    EXPECT_EQ(picture->Sprite(), "logo_en");
    SaveData::SetLanguageKey(5);  // not a column
    Language::SetLanguage();
    EXPECT_EQ(picture->Sprite(), "logo_en");

    auto* empty = GameObject::Create("Empty")->AddComponent<LocalizationImage>();
    empty->SetEnabled(false);
    empty->SetEnabled(true);
    EXPECT_EQ(Localization::Instance().LocalizationImageList().size(), 1u);  // no list: not registered
    empty->ChangeImage(0);  // no picture on its object: nothing
}

class FontManagerTest : public LocalizationBindingTest {
protected:
    void SetUp() override {
        LocalizationBindingTest::SetUp();
        GameObject* object = GameObject::Create("Fonts");
        // The object is kept inactive until the game font is set, so the manager wakes with it in
        // place.
        object->SetActive(false);
        manager = object->AddComponent<FontManager>();
        manager->customFont = "GameFont.ttf";
        object->SetActive(true);
    }
    FontManager* manager = nullptr;
};

TEST_F(FontManagerTest, WakingTakesTheBuiltInFontAsFallbackAndBecomesTheInstance) {
    EXPECT_EQ(FontManager::Incetance.Get(), manager);
    EXPECT_EQ(manager->DefaultFont(), FontManager::BuiltinFontName);
    EXPECT_EQ(manager->CustomFont(), "GameFont.ttf");

    GameObject* second = GameObject::Create("MoreFonts");
    second->SetActive(false);
    auto* other = second->AddComponent<FontManager>();
    // A fallback font set before waking is kept; the built-in one is taken just when none was
    // given.
    other->SetDefaultFont("Fallback.ttf");
    second->SetActive(true);
    // The manager that woke last replaces the earlier one as the instance.
    EXPECT_EQ(FontManager::Incetance.Get(), other);
    EXPECT_EQ(other->DefaultFont(), "Fallback.ttf");
}

TEST_F(FontManagerTest, ChineseMovesTheGameFontToTheFallbackAndBackAndLeavesAThirdFontAlone) {
    Label* game = MakeLabel("Game", "GameFont.ttf");
    Label* third = MakeLabel("Third", "Digits.ttf");
    Label* fallback = MakeLabel("Fallback", FontManager::BuiltinFontName);
    // A language change reaches labels through the registry, so each label has to be bound for its
    // font to be considered.
    for (Label* label : {game, third, fallback}) Localization::SetLocalizationText("1", label);

    Choose(Language::LANGUAGE::Chinese);
    EXPECT_EQ(game->Font(), FontManager::BuiltinFontName);
    EXPECT_EQ(fallback->Font(), FontManager::BuiltinFontName);
    EXPECT_EQ(third->Font(), "Digits.ttf");

    // The swap goes by the font's current name and doesn't remember what a label had before. The
    // third label began in the built-in font, yet it too comes out in the game font.
    Choose(Language::LANGUAGE::English);
    EXPECT_EQ(game->Font(), "GameFont.ttf");
    EXPECT_EQ(fallback->Font(), "GameFont.ttf");
    EXPECT_EQ(third->Font(), "Digits.ttf");
}

TEST_F(FontManagerTest, ForceChangeAllFontReachesUnboundAndInactiveLabelsAtTheEndOfTheFrame) {
    Label* loose = MakeLabel("Loose", "GameFont.ttf");
    Label* hidden = MakeLabel("Hidden", "GameFont.ttf");
    GameObject* parent = GameObject::Create("Parent");
    Label* child = GameObject::Create("Child", &parent->GetTransform())->AddComponent<Label>();
    child->SetFont("GameFont.ttf");
    // One label is inactive itself and the other sits below an inactive parent; the search has to
    // find both.
    hidden->GetGameObject().SetActive(false);
    parent->SetActive(false);

    // The language is set directly rather than through SetLanguage, so the font change can come
    // from nowhere but the forced pass.
    Language::NowLanguage = Language::LANGUAGE::Chinese;
    FontManager::ForceChangeAllFont();
    EXPECT_EQ(loose->Font(), "GameFont.ttf");  // not before the end of the frame
    Step();
    for (Label* label : {loose, hidden, child}) EXPECT_EQ(label->Font(), FontManager::BuiltinFontName);
}

TEST_F(FontManagerTest, EverySceneLoadReappliesTheFonts) {
    // The scene creates its label in the game font while loading, so the label didn't exist when
    // the language was set.
    platform::SceneManager::Register("Next", 3, [] { MakeLabel("Fresh", "GameFont.ttf"); });
    // Loading a scene destroys the objects of the old one. The manager must survive to apply the
    // fonts in the new scene.
    platform::Object::DontDestroyOnLoad(&manager->GetGameObject());
    Language::NowLanguage = Language::LANGUAGE::Chinese;
    platform::SceneManager::LoadScene("Next");
    // Gives the scene load and the font pass that follows it frames to run in.
    Step(2);
    GameObject* fresh = GameObject::Find("Fresh");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetComponent<Label>()->Font(), FontManager::BuiltinFontName);
}

TEST_F(FontManagerTest, ChineseTextRefreshBlanksTheTextForAFrame) {
    Label* label = MakeLabel("Name");
    label->SetText("名前");
    // The coroutine remembers the text, shows a single full-width space (U+3000) for a frame and
    // then puts the text back. A text set in between would be lost when the old one returns.
    manager->StartCoroutine(manager->ChineseTextRefresh(label));
    Step();
    EXPECT_EQ(label->Text(), "\u3000");
    Step();
    EXPECT_EQ(label->Text(), "名前");
}

TEST_F(LocalizationBindingTest, WithoutAFontManagerFontsStayAsTheyAre) {
    Label* game = MakeLabel("Game", "GameFont.ttf");
    Localization::SetLocalizationText("1", game);
    Choose(Language::LANGUAGE::Chinese);
    // With no manager there is no pair of fonts to swap. The forced pass must do nothing, while
    // the language change has still switched the text.
    FontManager::ForceChangeAllFont();
    Step();
    EXPECT_EQ(game->Font(), "GameFont.ttf");
    EXPECT_EQ(game->Text(), "是");
}
