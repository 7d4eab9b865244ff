/*
 * Holds the interface texts built into the program and looks them up by key and base language. The
 * rows sit in one table that is built on first use and never changed afterwards, and a lookup
 * walks it from the top until the key matches. A separate list of language codes gives the column
 * order, and it decides both which languages count as built in and which text of a row is
 * returned. Lookups report a missing text as an empty view and leave the choice of a fallback to
 * the caller.
 */
#include "game/hub/controller_text_table.h"

#include <array>

namespace game::hub {

// Gives the same table on each call: the rows are a function-local static, so they are built when
// the first caller arrives, and C++ guarantees that this happens once even if several threads
// arrive together. The reference stays valid until the program shuts down, so callers need no
// copy. The views in a row point at string literals and not at memory owned by the row, which
// means that a text taken from the table does not depend on the vector's own storage.
const std::vector<ControllerText>& controller_texts() {
    // Columns are filled by position in the order key, en, fa, fr, es, de, tr, ar, so two swapped
    // texts still compile and show up as the wrong language. Keys must be unique, because a lookup
    // stops at the first match and would never reach a second row. A text without a translation
    // stays as an empty string in its place, as in the "dictionary" row; leaving it out would
    // shift the later languages one column to the left.
    static const std::vector<ControllerText> rows{
        {"start", "START", "شروع", "DÉMARRER", "INICIAR", "START", "BAŞLAT", "ابدأ"},
        {"stop", "STOP", "توقف", "ARRÊTER", "DETENER", "STOPP", "DUR", "إيقاف"},
        {"resume", "RESUME", "ادامه", "REPRENDRE", "CONTINUAR", "WEITER", "DEVAM", "متابعة"},
        {"account", "MY ACCOUNT", "حساب من", "MON COMPTE", "MI CUENTA", "MEIN KONTO", "HESABIM", "حسابي"},
        {"learn", "LEARN ENGLISH", "آموزش انگلیسی", "APPRENDRE L'ANGLAIS", "APRENDER INGLÉS", "ENGLISCH LERNEN",
         "İNGİLİZCE ÖĞREN", "تعلّم الإنجليزية"},
        {"dictionary", "DICTIONARY", "", "", "", "", "", ""},
        {"language", "LANGUAGE", "زبان", "LANGUE", "IDIOMA", "SPRACHE", "DİL", "اللغة"},
        {"language_saved", "Language saved", "زبان ذخیره شد", "Langue enregistrée", "Idioma guardado",
         "Sprache gespeichert", "Dil kaydedildi", "تم حفظ اللغة"},
        {"profile_loaded", "Profile loaded.", "پروفایل بارگذاری شد.", "Profil chargé.", "Perfil cargado.",
         "Profil geladen.", "Profil yüklendi.", "تم تحميل الملف الشخصي."},
        {"progress_not_saved", "Your progress could not be saved on this device.",
         "پیشرفت شما در این دستگاه ذخیره نشد.", "Ta progression n'a pas pu être enregistrée sur cet appareil.",
         "No se pudo guardar tu progreso en este dispositivo.",
         "Dein Fortschritt konnte auf diesem Gerät nicht gespeichert werden.", "İlerlemen bu cihaza kaydedilemedi.",
         "تعذّر حفظ تقدّمك على هذا الجهاز."},
        {"wallet", "WALLET", "کیف پول", "PORTEFEUILLE", "BILLETERA", "WALLET", "CÜZDAN", "المحفظة"},
        {"bank", "BANK", "بانک", "BANQUE", "BANCO", "BANK", "BANKA", "البنك"},
        {"score", "SCORE", "امتیاز", "SCORE", "PUNTOS", "PUNKTE", "PUAN", "النقاط"},
        {"progress", "PROGRESS", "پیشرفت", "PROGRÈS", "PROGRESO", "FORTSCHRITT", "İLERLEME", "التقدم"},
        {"account_title", "MY ACCOUNT", "حساب من", "MON COMPTE", "MI CUENTA", "MEIN KONTO", "HESABIM", "حسابي"},
        {"first_name", "FIRST NAME", "نام", "PRÉNOM", "NOMBRE", "VORNAME", "AD", "الاسم الأول"},
        {"last_name", "LAST NAME", "نام خانوادگی", "NOM", "APELLIDO", "NACHNAME", "SOYAD", "اسم العائلة"},
        {"email", "EMAIL", "ایمیل", "E-MAIL", "CORREO", "E-MAIL", "E-POSTA", "البريد الإلكتروني"},
        {"phone", "PHONE", "تلفن", "TÉLÉPHONE", "TELÉFONO", "TELEFON", "TELEFON", "الهاتف"},
        {"gender", "GENDER", "جنسیت", "GENRE", "GÉNERO", "GESCHLECHT", "CİNSİYET", "الجنس"},
        {"birth_date", "BIRTH DATE", "تاریخ تولد", "DATE DE NAISSANCE", "FECHA DE NACIMIENTO", "GEBURTSDATUM",
         "DOĞUM TARİHİ", "تاريخ الميلاد"},
        {"country_search", "COUNTRY SEARCH", "جستجوی کشور", "RECHERCHE PAYS", "BUSCAR PAÍS", "LAND SUCHE", "ÜLKE ARA",
         "بحث الدولة"},
        {"country", "COUNTRY", "کشور", "PAYS", "PAÍS", "LAND", "ÜLKE", "الدولة"},
        {"age", "AGE", "سن", "ÂGE", "EDAD", "ALTER", "YAŞ", "العمر"},
        {"save", "SAVE", "ذخیره", "ENREGISTRER", "GUARDAR", "SPEICHERN", "KAYDET", "حفظ"},
        {"close", "CLOSE", "بستن", "FERMER", "CERRAR", "SCHLIESSEN", "KAPAT", "إغلاق"},
        {"language_country_title", "LANGUAGE / COUNTRY", "زبان / کشور", "LANGUE / PAYS", "IDIOMA / PAÍS",
         "SPRACHE / LAND", "DİL / ÜLKE", "اللغة / الدولة"},
        {"language_search_placeholder", "Search country or region", "جستجوی کشور یا منطقه",
         "Rechercher un pays ou une région", "Buscar país o región", "Land oder Region suchen",
         "Ülke veya bölge ara", "ابحث عن دولة أو منطقة"},
        {"language_tip",
         "This list is ready for server-connected flag and language workflows. Offline fallback uses device locale "
         "and built-in locale rules.",
         "این فهرست برای پرچم و زبان از طریق سرور آماده است. در حالت آفلاین از زبان دستگاه و قواعد داخلی استفاده "
         "می‌شود.",
         "Cette liste est prête pour les drapeaux et les langues fournis par le serveur. Hors ligne, la langue de "
         "l'appareil et les règles intégrées sont utilisées.",
         "Esta lista está lista para banderas e idiomas conectados al servidor. Sin conexión se usan el idioma del "
         "dispositivo y las reglas integradas.",
         "Diese Liste ist für Flaggen und Sprachen vom Server bereit. Offline werden die Gerätesprache und die "
         "eingebauten Regeln verwendet.",
         "Bu liste sunucuya bağlı bayrak ve dil akışlarına hazırdır. Çevrimdışı durumda cihaz dili ve yerleşik "
         "kurallar kullanılır.",
         "هذه القائمة جاهزة للأعلام واللغات المتصلة بالخادم. دون اتصال تُستخدم لغة الجهاز والقواعد المدمجة."},
        {"account_first_name_placeholder", "First name", "نام", "Prénom", "Nombre", "Vorname", "Ad", "الاسم الأول"},
        {"account_last_name_placeholder", "Last name", "نام خانوادگی", "Nom", "Apellido", "Nachname", "Soyad",
         "اسم العائلة"},
        {"account_email_placeholder", "Email", "ایمیل", "E-mail", "Correo", "E-Mail", "E-posta",
         "البريد الإلكتروني"},
        {"account_phone_placeholder", "Mobile number", "شماره موبایل", "Numéro mobile", "Número móvil", "Mobilnummer",
         "Mobil numara", "رقم الجوال"},
        {"account_birth_date_placeholder", "YYYY-MM-DD", "سال-ماه-روز", "AAAA-MM-JJ", "AAAA-MM-DD", "JJJJ-MM-TT",
         "YYYY-AA-GG", "YYYY-MM-DD"},
        {"account_country_search_placeholder", "Type country name", "نام کشور را بنویسید", "Tapez le nom du pays",
         "Escriba el nombre del país", "Landnamen eingeben", "Ülke adı yazın", "اكتب اسم الدولة"},
        {"log_in", "LOG IN", "ورود", "CONNEXION", "ENTRAR", "ANMELDEN", "GİRİŞ YAP", "دخول"},
        {"login_code", "LOGIN CODE", "کد ورود", "CODE DE CONNEXION", "CÓDIGO DE ACCESO", "ANMELDECODE", "GİRİŞ KODU",
         "رمز الدخول"},
        {"login_code_placeholder", "Code from the e-mail", "کد داخل ایمیل", "Code reçu par e-mail",
         "Código del correo", "Code aus der E-Mail", "E-postadaki kod", "الرمز من البريد الإلكتروني"},
        {"login_needs_email", "Please write your e-mail first, like name@example.com.",
         "لطفاً اول ایمیل خود را بنویسید، مثل name@example.com.",
         "Veuillez d'abord écrire votre e-mail, par exemple name@example.com.",
         "Primero escribe tu correo, por ejemplo name@example.com.",
         "Bitte zuerst die E-Mail eingeben, zum Beispiel name@example.com.",
         "Lütfen önce e-posta adresinizi yazın, örneğin name@example.com.",
         "من فضلك اكتب بريدك الإلكتروني أولًا، مثل name@example.com."},
        {"login_code_sent", "We sent a login code to %s.", "کد ورود را به %s فرستادیم.",
         "Nous avons envoyé un code de connexion à %s.", "Enviamos un código de acceso a %s.",
         "Wir haben einen Anmeldecode an %s geschickt.", "%s adresine bir giriş kodu gönderdik.",
         "أرسلنا رمز الدخول إلى %s."},
        {"account_restored", "Account restored.", "حساب بازیابی شد.", "Compte restauré.", "Cuenta recuperada.",
         "Konto wiederhergestellt.", "Hesap geri yüklendi.", "تمت استعادة الحساب."},
        {"login_code_wrong", "That login code did not work. Please try again.",
         "این کد ورود درست نبود. لطفاً دوباره امتحان کنید.",
         "Ce code de connexion n'a pas fonctionné. Veuillez réessayer.",
         "Ese código de acceso no funcionó. Inténtalo de nuevo.",
         "Dieser Anmeldecode hat nicht funktioniert. Bitte noch einmal versuchen.",
         "Bu giriş kodu işe yaramadı. Lütfen tekrar deneyin.", "لم ينجح رمز الدخول هذا. من فضلك حاول مرة أخرى."},
        {"form_first_name_letters", "Please use only letters in the first name.",
         "لطفاً در نام فقط از حروف استفاده کنید.", "Veuillez n'utiliser que des lettres dans le prénom.",
         "Usa solo letras en el nombre.", "Bitte im Vornamen nur Buchstaben verwenden.",
         "Lütfen adda yalnızca harf kullanın.", "من فضلك استخدم الحروف فقط في الاسم الأول."},
        {"form_last_name_letters", "Please use only letters in the last name.",
         "لطفاً در نام خانوادگی فقط از حروف استفاده کنید.", "Veuillez n'utiliser que des lettres dans le nom.",
         "Usa solo letras en el apellido.", "Bitte im Nachnamen nur Buchstaben verwenden.",
         "Lütfen soyadda yalnızca harf kullanın.", "من فضلك استخدم الحروف فقط في اسم العائلة."},
        {"form_email_check", "Please check the e-mail address, like name@example.com.",
         "لطفاً نشانی ایمیل را بررسی کنید، مثل name@example.com.",
         "Veuillez vérifier l'adresse e-mail, par exemple name@example.com.",
         "Revisa la dirección de correo, por ejemplo name@example.com.",
         "Bitte die E-Mail-Adresse prüfen, zum Beispiel name@example.com.",
         "Lütfen e-posta adresini kontrol edin, örneğin name@example.com.",
         "من فضلك تحقّق من عنوان البريد الإلكتروني، مثل name@example.com."},
        {"form_phone_check", "Please check the phone number: digits only, like +1 555 123 4567.",
         "لطفاً شماره تلفن را بررسی کنید: فقط رقم، مثل +1 555 123 4567.",
         "Veuillez vérifier le numéro de téléphone : des chiffres seulement, par exemple +1 555 123 4567.",
         "Revisa el número de teléfono: solo números, por ejemplo +1 555 123 4567.",
         "Bitte die Telefonnummer prüfen: nur Ziffern, zum Beispiel +1 555 123 4567.",
         "Lütfen telefon numarasını kontrol edin: yalnızca rakam, örneğin +1 555 123 4567.",
         "من فضلك تحقّق من رقم الهاتف: أرقام فقط، مثل +1 555 123 4567."},
        {"form_birth_date_check", "Please write the birth date as YYYY-MM-DD, like 2016-04-23.",
         "لطفاً تاریخ تولد را به شکل سال-ماه-روز بنویسید، مثل 2016-04-23.",
         "Veuillez écrire la date de naissance sous la forme AAAA-MM-JJ, par exemple 2016-04-23.",
         "Escribe la fecha de nacimiento como AAAA-MM-DD, por ejemplo 2016-04-23.",
         "Bitte das Geburtsdatum als JJJJ-MM-TT eingeben, zum Beispiel 2016-04-23.",
         "Lütfen doğum tarihini YYYY-AA-GG biçiminde yazın, örneğin 2016-04-23.",
         "من فضلك اكتب تاريخ الميلاد بالشكل YYYY-MM-DD، مثل 2016-04-23."},
        {"form_birth_date_no_such_day", "This date does not exist. Please check the day and the month.",
         "این تاریخ وجود ندارد. لطفاً روز و ماه را بررسی کنید.",
         "Cette date n'existe pas. Veuillez vérifier le jour et le mois.",
         "Esta fecha no existe. Revisa el día y el mes.", "Dieses Datum gibt es nicht. Bitte Tag und Monat prüfen.",
         "Böyle bir tarih yok. Lütfen günü ve ayı kontrol edin.",
         "هذا التاريخ غير موجود. من فضلك تحقّق من اليوم والشهر."},
        {"form_birth_date_out_of_range", "Please check the year: a birth date cannot be in the future or before 1900.",
         "لطفاً سال را بررسی کنید: تاریخ تولد نمی‌تواند در آینده یا پیش از 1900 باشد.",
         "Veuillez vérifier l'année : une date de naissance ne peut pas être dans le futur ni avant 1900.",
         "Revisa el año: la fecha de nacimiento no puede ser futura ni anterior a 1900.",
         "Bitte das Jahr prüfen: Ein Geburtsdatum kann nicht in der Zukunft oder vor 1900 liegen.",
         "Lütfen yılı kontrol edin: doğum tarihi gelecekte ya da 1900'den önce olamaz.",
         "من فضلك تحقّق من السنة: لا يمكن أن يكون تاريخ الميلاد في المستقبل أو قبل 1900."},
        {"accept", "ACCEPT", "تأیید", "ACCEPTER", "ACEPTAR", "AKZEPTIEREN", "KABUL ET", "قبول"},
        {"lesson_accepted", "English lesson accepted", "درس انگلیسی پذیرفته شد", "Leçon d'anglais acceptée",
         "Lección de inglés aceptada", "Englischlektion akzeptiert", "İngilizce dersi kabul edildi",
         "تم قبول درس الإنجليزية"},
        {"flag_loading", "Country: %s", "در حال بارگذاری پرچم %s ...", "Chargement du drapeau pour %s ...",
         "Cargando bandera para %s ...", "Flagge für %s wird geladen ...", "%s için bayrak yükleniyor ...",
         "جارٍ تحميل العلم لـ %s ..."},
        {"flag_missing", "PNG flag missing on server for %s", "پرچم PNG برای %s روی سرور پیدا نشد",
         "Drapeau PNG introuvable sur le serveur pour %s", "No se encontró la bandera PNG en el servidor para %s",
         "PNG-Flagge auf dem Server für %s nicht gefunden", "%s için sunucuda PNG bayrağı bulunamadı",
         "لم يتم العثور على علم PNG على الخادم لـ %s"},
        {"ready_in", "Ready in %s / locale %s", "آماده برای %s / زبان %s", "Prêt pour %s / langue %s",
         "Listo para %s / idioma %s", "Bereit für %s / Sprache %s", "%s için hazır / dil %s",
         "جاهز لـ %s / اللغة %s"},
    };
    // Translations must keep the number and order of the %s marks, since a plain %s carries no
    // position: "login_code_sent" has one in each language, and "ready_in" has two, the place
    // first and the locale second. "language_saved" has no full stop because
    // _save_language_selection appends a colon, the locale and the country name to it.
    return rows;
}

namespace {
// The position of a code here is the position of its text in the array that
// builtin_controller_text builds, so the two orders must change together. Adding a language takes
// a new member in ControllerText, a text in the rows, a code here and a larger size in both
// arrays. Codes are lower case and carry no region, the form that _qbk_locale_base produces.
constexpr std::array<std::string_view, 7> kLanguages{"en", "fa", "fr", "es", "de", "tr", "ar"};
}

// Tells whether the table has a column for the language, not whether a certain key is translated:
// "de" gives true although the "dictionary" row has no German text. The comparison is exact, so
// "DE" and "es_MX" both give false, and a caller must reduce a locale to its base first.
// _qbk_ui_text uses the answer to switch to English for languages such as "ru" or "ja", which
// countries can select but which have no column here.
bool has_builtin_language(std::string_view base_language) {
    for (std::string_view code : kLanguages) {
        if (code == base_language) return true;
    }
    return false;
}

// Finds the row first and then the column. For "close" in "de" the scan stops at the "close" row,
// "de" is at index 4 of kLanguages, and texts[4] is "SCHLIESSEN". An empty result can mean an
// unknown key, an unknown language or a text that has no translation, and the caller cannot tell
// these apart. The step to English is not taken here: _qbk_ui_text makes it by calling again with
// "en".
std::string_view builtin_controller_text(std::string_view key, std::string_view base_language) {
    for (const ControllerText& row : controller_texts()) {
        // Keys are compared exactly, including case. The scan is linear, so an unknown key costs a
        // pass over the whole table.
        if (row.key != key) continue;
        // Lines the named members up with kLanguages so that one index serves both. The array is
        // local, but it holds views of the literals, so the view returned from it stays valid
        // after the function ends.
        const std::array<std::string_view, 7> texts{row.en, row.fa, row.fr, row.es, row.de, row.tr, row.ar};
        for (std::size_t i = 0; i < kLanguages.size(); ++i) {
            // Returns the text even when it is empty: "dictionary" in "fr" gives an empty view at
            // this point, and the caller then asks for the English "DICTIONARY".
            if (kLanguages[i] == base_language) return texts[i];
        }
        // The key was found but the language has no column. As keys are unique, scanning the
        // remaining rows could not find anything more.
        return {};
    }
    return {};
}

}  // namespace game::hub
