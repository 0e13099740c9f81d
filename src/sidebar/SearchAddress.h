#pragma once

#include <QString>

#include <array>

// The addresses the search band sends the user's words to: simple and advanced searches of
// web pages or images, built from the field texts in a fixed order of literals.
namespace sidebar {

enum class SearchTarget { Web, Images };

// The two hosts of the search service, each a host name optionally followed by ":port".
struct SearchHosts
{
    QString web;
    QString image;
};

// "SearchWebHost" and "SearchImageHost" from the settings.
SearchHosts SearchHostsFromSettings();

// One entry of a drop-down list of the advanced search: its item and the value it sends.
struct SearchChoice
{
    const char *item; // UTF-8
    const char *value;
};

// Where on a page the words must occur ("as_occt"), in the order of the list.
extern const std::array<SearchChoice, 5> OccurrenceChoices;
// The language of the results ("lr"), in the order of the list; the first sends nothing.
extern const std::array<SearchChoice, 36> LanguageChoices;

// The texts and list positions of the advanced search.
struct AdvancedSearchFields
{
    QString all;
    QString phrase;
    QString one;
    QString none;
    int language = 0;   // index into LanguageChoices
    int occurrence = 0; // index into OccurrenceChoices
};

// A field text as it goes into the query: "%", "&", "#" and "+" percent-encoded and a blank as
// "+", so that the words cannot end their value, start another key or cut the address short;
// every other character, non-ASCII text too, stays as typed.
QString EncodeSearchWords(const QString &text);

QString SimpleSearchAddress(const SearchHosts &hosts, SearchTarget target, const QString &words);
// The advanced image search goes to the web host and sends neither language nor occurrence.
QString AdvancedSearchAddress(const SearchHosts &hosts, SearchTarget target,
                              const AdvancedSearchFields &fields);

} // namespace sidebar
