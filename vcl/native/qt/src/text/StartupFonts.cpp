#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "vcl/native/StartupFonts.h"

namespace vcl::native {
namespace {

// The faces the windows draw: the layout's "MS Sans Serif", regular and bold.
constexpr std::array<std::string_view, 2> Faces = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
// The system's rules that decide how text is rendered (hinting, antialiasing, subpixel order,
// the LCD filter, unhinting at small sizes) have these prefixes; the rest choose among fonts.
constexpr std::array<std::string_view, 3> RenderingRules = {"10-", "11-", "20-"};
constexpr std::string_view SystemRules = "/etc/fonts/conf.d";
// They load the user's own settings (fonts.conf, conf.d) and the machine's (local.conf).
constexpr std::array<std::string_view, 2> UserRules = {"50-user.conf", "51-local.conf"};

std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string Configuration(const std::string& fontDirectory) {
  std::string xml = "<?xml version=\"1.0\"?>\n<fontconfig>\n";
  const std::string directory = Escaped(fontDirectory);
  xml += "<dir>" + directory + "</dir>\n";
  // The system's cache of the directory, so that no font file is opened to be described.
  xml += "<cachedir>/var/cache/fontconfig</cachedir>\n";
  xml += "<cachedir prefix=\"xdg\">fontconfig</cachedir>\n";
  xml += "<selectfont><rejectfont><glob>" + directory + "/*</glob></rejectfont><acceptfont>";
  for (const std::string_view face : Faces) {
    xml += "<glob>" + directory + "/" + Escaped(face) + "</glob>";
  }
  xml += "</acceptfont></selectfont>\n";
  std::vector<std::string> rules;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(SystemRules, error)) {
    const std::string name = entry.path().filename().string();
    const bool rendering = std::ranges::any_of(
        RenderingRules, [&name](std::string_view prefix) { return name.starts_with(prefix); });
    const bool user = std::ranges::find(UserRules, name) != UserRules.end();
    if ((rendering || user) && name.ends_with(".conf")) {
      rules.push_back(name);
    }
  }
  std::ranges::sort(rules);  // in the order the system applies them
  for (const std::string& name : rules) {
    xml += "<include ignore_missing=\"yes\">" + Escaped(std::string(SystemRules)) + "/" +
           Escaped(name) + "</include>\n";
  }
  return xml + "</fontconfig>\n";
}

// Whether the configuration holds DejaVu Sans both regular and bold.
bool HasBothFaces(FcConfig* config) {
  const FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
  if (fonts == nullptr) {
    return false;
  }
  bool regular = false;
  bool bold = false;
  for (int i = 0; i < fonts->nfont; ++i) {
    FcChar8* family = nullptr;
    int weight = FC_WEIGHT_REGULAR;
    if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch ||
        std::string_view(reinterpret_cast<const char*>(family)) != "DejaVu Sans") {
      continue;
    }
    FcPatternGetInteger(fonts->fonts[i], FC_WEIGHT, 0, &weight);
    regular = regular || weight == FC_WEIGHT_REGULAR;
    bold = bold || weight == FC_WEIGHT_BOLD;
  }
  return regular && bold;
}

// The languages the user may read the toolkit's own texts in (a box's context menu), as
// fontconfig names them ("zh-cn"): from LANGUAGE, and from the first of LC_ALL, LC_MESSAGES and
// LANG that is set.
std::vector<std::string> UserLanguages() {
  std::vector<std::string> languages;
  const auto add = [&languages](std::string_view locale) {
    std::string language(locale.substr(0, locale.find_first_of(".@")));
    if (language.empty() || language == "C" || language == "POSIX") {
      return;
    }
    for (char& c : language) {
      c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    languages.push_back(std::move(language));
  };
  if (const char* list = std::getenv("LANGUAGE"); list != nullptr) {
    for (std::string_view rest = list; !rest.empty();) {
      const std::size_t colon = rest.find(':');
      add(rest.substr(0, colon));
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* locale = std::getenv(name); locale != nullptr && *locale != '\0') {
      add(locale);
      break;
    }
  }
  return languages;
}

// Whether DejaVu Sans in `config` has the letters of every one of `languages`.
bool FacesWriteAll(FcConfig* config, const std::vector<std::string>& languages) {
  const FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
  for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
    FcLangSet* covered = nullptr;
    if (FcPatternGetLangSet(fonts->fonts[i], FC_LANG, 0, &covered) != FcResultMatch) {
      continue;
    }
    return std::ranges::all_of(languages, [covered](const std::string& language) {
      return FcLangSetHasLang(covered, reinterpret_cast<const FcChar8*>(language.c_str())) !=
             FcLangDifferentLang;
    });
  }
  return false;
}

}  // namespace

bool UseStartupFonts(const std::string& fontDirectory) {
  std::error_code error;
  for (const std::string_view face : Faces) {
    if (!std::filesystem::is_regular_file(std::filesystem::path(fontDirectory) / face, error)) {
      return false;  // another distribution, or the fonts removed: the system's configuration
    }
  }
  FcConfig* config = FcConfigCreate();
  if (config == nullptr) {
    return false;
  }
  const std::string xml = Configuration(fontDirectory);
  const bool taken =
      FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.c_str()),
                                     FcFalse) == FcTrue &&
      FcConfigBuildFonts(config) == FcTrue && HasBothFaces(config) &&
      FacesWriteAll(config, UserLanguages()) && FcConfigSetCurrent(config) == FcTrue;
  FcConfigDestroy(config);  // the current configuration keeps its own reference
  return taken;
}

}  // namespace vcl::native
