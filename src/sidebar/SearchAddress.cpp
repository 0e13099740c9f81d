/*
 * Joins fixed pieces of a query with the user's texts to the address of a search. Both kinds of
 * search end in address(), which puts the scheme and the host in front, and the user's texts pass
 * through EncodeSearchWords on the way. Hosts and list values go in unchanged.
 */
#include "SearchAddress.h"

#include "core/settings/Settings.h"

namespace sidebar {

namespace {

// The path must bring its own leading slash, as the literals of the callers do.
QString address(const QString &host, const QString &pathAndQuery)
{
    return QStringLiteral("http://") + host + pathAndQuery;
}

// Begins with a bare value, because the caller's literal ends in "as_q=". Empty fields still send
// their keys: "a b" in all and "c" in phrase give "a+b", the fixed keys, then
// "&as_epq=c&as_oq=&as_eq=".
QString advancedWords(const AdvancedSearchFields &fields)
{
    return EncodeSearchWords(fields.all)
           + QStringLiteral("&hl=en&ie=UTF-8&oe=UTF-8&btnG=Google+Search&as_epq=")
           + EncodeSearchWords(fields.phrase) + QStringLiteral("&as_oq=")
           + EncodeSearchWords(fields.one) + QStringLiteral("&as_eq=")
           + EncodeSearchWords(fields.none);
}

} // namespace

// AdvancedSearchFields::occurrence is a position in this list, so moving a row changes what a
// given number sends.
const std::array<SearchChoice, 5> OccurrenceChoices{{
    {"页面的任何地方", "any"},
    {"页面的标题", "title"},
    {"页面的文字", "body"},
    {"页面的url", "url"},
    {"页面的链接", "links"},
}};

// The size must match the rows here and in the header: with fewer rows the last entries would hold
// null pointers.
const std::array<SearchChoice, 36> LanguageChoices{{
    {"Any language", ""},
    {"Arabic", "lang_ar"},
    {"Bulgarian", "lang_bg"},
    {"Catalan", "lang_ca"},
    {"Chinese (Simplified)", "lang_zh-CN"},
    {"Chinese (Traditional)", "lang_zh-TW"},
    {"Croatian", "lang_hr"},
    {"Czech", "lang_cs"},
    {"Danish", "lang_da"},
    {"Dutch", "lang_nl"},
    {"English", "lang_en"},
    {"Estonian", "lang_et"},
    {"Finnish", "lang_fi"},
    {"French", "lang_fr"},
    {"German", "lang_de"},
    {"Greek", "lang_el"},
    {"Hebrew", "lang_iw"},
    {"Hungarian", "lang_hu"},
    {"Icelandic", "lang_is"},
    {"Indonesian", "lang_id"},
    {"Italian", "lang_it"},
    {"Japanese", "lang_ja"},
    {"Korean", "lang_ko"},
    {"Latvian", "lang_lv"},
    {"Lithuanian", "lang_lt"},
    {"Norwegian", "lang_no"},
    {"Polish", "lang_pl"},
    {"Portuguese", "lang_pt"},
    {"Romanian", "lang_ro"},
    {"Russian", "lang_ru"},
    {"Serbian", "lang_sr"},
    {"Slovak", "lang_sk"},
    {"Slovenian", "lang_sl"},
    {"Spanish", "lang_es"},
    {"Swedish", "lang_sv"},
    {"Turkish", "lang_tr"},
}};

// The values must stand in the order of the fields of SearchHosts, web before image.
SearchHosts SearchHostsFromSettings()
{
    return {settings::ReadSetting(settings::keys::SearchWebHost),
            settings::ReadSetting(settings::keys::SearchImageHost)};
}

// Works in a single pass, so a "%" it has written is not encoded again: "C++ & 50%" becomes
// "C%2B%2B+%26+50%25".
QString EncodeSearchWords(const QString &text)
{
    QString encoded;
    encoded.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '%': encoded += QLatin1String("%25"); break;
        case '&': encoded += QLatin1String("%26"); break;
        case '#': encoded += QLatin1String("%23"); break;
        case '+': encoded += QLatin1String("%2B"); break;
        case ' ': encoded += QLatin1Char('+'); break;
        default: encoded += c;
        }
    }
    return encoded;
}

// The words come last for the web and first for images: "cats dogs" on the web ends in
// "&q=cats+dogs".
QString SimpleSearchAddress(const SearchHosts &hosts, SearchTarget target, const QString &words)
{
    if (target == SearchTarget::Web)
        return address(hosts.web, QStringLiteral("/search?hl=en&ie=UTF-8&oe=UTF-8&q=") + EncodeSearchWords(words));
    return address(hosts.image, QStringLiteral("/images?q=") + EncodeSearchWords(words)
                                    + QStringLiteral("&ie=UTF-8&oe=UTF-8&hl=en"));
}

QString AdvancedSearchAddress(const SearchHosts &hosts, SearchTarget target,
                              const AdvancedSearchFields &fields)
{
    if (target == SearchTarget::Images)
        return address(hosts.web, QStringLiteral("/images?as_q=") + advancedWords(fields));
    // at() throws std::out_of_range for a position outside its list, so both must be valid here;
    // the image search above does not read them.
    return address(hosts.web, QStringLiteral("/search?as_q=") + advancedWords(fields)
                                  + QStringLiteral("&lr=")
                                  + QLatin1String(LanguageChoices.at(fields.language).value)
                                  + QStringLiteral("&as_occt=")
                                  + QLatin1String(OccurrenceChoices.at(fields.occurrence).value));
}

} // namespace sidebar
