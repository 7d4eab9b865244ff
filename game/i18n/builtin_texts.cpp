/*
 * Keeps each interface text in English and Persian side by side under one key, in a constant table
 * that is built once and shared by its callers.
 */
#include "game/i18n/builtin_texts.h"

namespace game::i18n {

// The table is built on the first call and lives until the program ends. Its string views point at
// literals, so a view copied out of a row stays valid as well.
const std::vector<BuiltinText>& builtin_texts() {
    static const std::vector<BuiltinText> table = {
        {"start", "START", "شروع"},
        {"stop", "STOP", "توقف"},
        {"resume", "RESUME", "ادامه"},
        {"account", "MY ACCOUNT", "حساب من"},
        {"language", "LANGUAGE", "زبان"},
        {"learn", "LEARN ENGLISH", "آموزش انگلیسی"},
        {"wallet", "WALLET", "کیف پول"},
        {"bank", "BANK", "بانک"},
        {"score", "SCORE", "امتیاز"},
        {"progress", "PROGRESS", "پیشرفت"},
        {"save", "SAVE", "ذخیره"},
        {"close", "CLOSE", "بستن"},
        {"accept", "ACCEPT", "تأیید"},
        {"language_country", "LANGUAGE / COUNTRY", "زبان / کشور"},
        {"account_title", "MY ACCOUNT", "حساب من"},
        {"search_country", "Search country or region", "جستجوی کشور یا منطقه"},
        {"first_name", "FIRST NAME", "نام"},
        {"last_name", "LAST NAME", "نام خانوادگی"},
        {"email", "EMAIL", "ایمیل"},
        {"phone", "PHONE", "تلفن"},
        {"gender", "GENDER", "جنسیت"},
        {"birth_date", "BIRTH DATE", "تاریخ تولد"},
        {"country_search", "COUNTRY SEARCH", "جستجوی کشور"},
        {"country", "COUNTRY", "کشور"},
        {"age", "AGE", "سن"},
        {"squirrel_intro", "Welcome to Quillbrook!", "به کوئیل\u200Cبروک خوش آمدی!"},
        {"farmer_intro", "Let\u2019s build your future step by step.", "بیایید آینده\u200Cات را قدم\u200Cبه\u200Cقدم بسازیم."},
        {"squirrel_game_intro", "Every puzzle makes you stronger.", "هر پازل تو را قوی\u200Cتر می\u200Cکند."},
        {"celebration", "Great job!", "آفرین!"},
        {"start_reveal", "Press START to begin!", "برای شروع، دکمه شروع را بزن!"},
        {"squirrel_final_ready", "Get ready for the next step.", "برای مرحله بعد آماده شو."},
        {"squirrel_final_start_1", "Your journey starts here.", "سفر تو از اینجا شروع می\u200Cشود."},
        {"squirrel_final_start_2", "Now begin with confidence.", "حالا با اعتماد شروع کن."},
        {"piece_0101", "Calm focus solves more than panic.", "تمرکز آرام از هراس مؤثرتر است."},
        {"piece_0102", "Small steps create big results.", "قدم\u200Cهای کوچک نتیجه\u200Cهای بزرگ می\u200Cسازند."},
        {"piece_0103", "Think before acting.", "پیش از عمل فکر کن."},
        {"piece_0104", "Every action has value.", "هر عمل ارزشی دارد."},
        {"piece_0105", "Build your future wisely.", "آینده\u200Cات را هوشمندانه بساز."},
        {"piece_0106", "Stay patient.", "صبور بمان."},
        {"piece_0107", "Knowledge is power.", "دانش قدرت است."},
        {"piece_0108", "Keep learning.", "یادگیری را ادامه بده."},
        {"piece_0109", "Stay consistent.", "پیوسته بمان."},
        {"piece_0110", "Believe in progress.", "به پیشرفت ایمان داشته باش."},
        {"piece_0111", "Start your journey now!", "همین حالا سفرت را شروع کن!"},
    };
    // Returned by reference, so a lookup can walk the rows without copying them.
    return table;
}

}  // namespace game::i18n
