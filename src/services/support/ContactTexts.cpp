/*
 * Holds the contact form's wording, one table per language, each built on the first call and then
 * returned by reference for the rest of the run. ForLanguage picks the table.
 */
#include "services/support/ContactTexts.h"

const ContactTexts& ContactTexts::Japanese() {
    // The values are matched to the struct's members by position, so a new or moved member needs
    // the same change in all three tables.
    static const ContactTexts texts{
        "お問い合わせ",
        "カテゴリを選び、Gmailアドレスを入力して送信を押すと、\nメールアプリが開きます。",
        "Gmailアドレスを入力してください！",
        "例:",
        "--------- 以下の内容はそのままで ---------",
        {{"バグ報告", "どのようなバグですか？\n・\n\nどのタイミングで発生しましたか？\n・\n\nその他ご自由に入力してください。\n・"},
         {"その他", "ご自由に入力してください。\n・"}},
    };
    return texts;
}

const ContactTexts& ContactTexts::English() {
    // The categories keep one order in each language, bug report at 0 and other at 1, so a stored
    // index means the same in all.
    static const ContactTexts texts{
        "Contact Us",
        "Choose a category, enter your Gmail address and press Send:\nyour mail app opens with the mail.",
        "Please enter the Gmail.",
        "e.g.:",
        "--------- The followings are as it below ---------",
        {{"Bug report", "How is this bug?\n･\n\nWhen it happened?\n･\n\nPlease input anything you want to tell us.\n･"},
         {"Other", "Please type anything you want to .\n・"}},
    };
    return texts;
}

const ContactTexts& ContactTexts::Chinese() {
    static const ContactTexts texts{
        "咨询",
        "请选择类别，输入Gmail地址后按发送，\n邮件应用将会打开。",
        "请输入Gmail地址!",
        // The example reads as in Japanese.
        "例:",
        "--------- 下面的内容不变 ---------",
        {{"错误报告", "是什么样的故障呢?\n・\n\n什么时候发生的?\n・\n\n其他请自由输入。\n・"}, {"其他", "请自由输入。\n・"}},
    };
    return texts;
}

const ContactTexts& ContactTexts::ForLanguage(int language) {
    // No number fails: 2 and -1 both end at Chinese.
    if (language == 0) return Japanese();
    if (language == 1) return English();
    return Chinese();
}
