#include "game/hub/controller_text_table.h"

#include <array>

namespace game::hub {

const std::vector<ControllerText>& controller_texts() {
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
    return rows;
}

namespace {
constexpr std::array<std::string_view, 7> kLanguages{"en", "fa", "fr", "es", "de", "tr", "ar"};
}

bool has_builtin_language(std::string_view base_language) {
    for (std::string_view code : kLanguages) {
        if (code == base_language) return true;
    }
    return false;
}

std::string_view builtin_controller_text(std::string_view key, std::string_view base_language) {
    for (const ControllerText& row : controller_texts()) {
        if (row.key != key) continue;
        const std::array<std::string_view, 7> texts{row.en, row.fa, row.fr, row.es, row.de, row.tr, row.ar};
        for (std::size_t i = 0; i < kLanguages.size(); ++i) {
            if (kLanguages[i] == base_language) return texts[i];
        }
        return {};
    }
    return {};
}

}  // namespace game::hub
