// The application title rule, from the executable's full file name.
#include <gtest/gtest.h>

#include "vcl/ApplicationTitle.h"

namespace {

struct TitleCase {
  const char* path;
  const char* title;
};

class ApplicationTitles : public testing::TestWithParam<TitleCase> {};

TEST_P(ApplicationTitles, FollowTheRule) {
  EXPECT_EQ(vcl::ApplicationTitleFromPath(GetParam().path), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ApplicationTitles,
    testing::Values(TitleCase{"/opt/x/ABC.EXE", "Abc"},        // rest lower-cased
                    TitleCase{"/usr/bin/ab.cd.exe", "ab"},     // cut at the first dot
                    TitleCase{"/usr/bin/LUMORKA", "Lumorka"},  // no dot: used whole
                    TitleCase{"/usr/bin/lumorka", "lumorka"},  // first character kept as it is
                    TitleCase{"/a/9LIVES", "9lives"},          // a digit first
                    TitleCase{"relative/MyTool.bin", "Mytool"}, TitleCase{"NoFolder", "Nofolder"},
                    TitleCase{"/dir.with.dots/Tool", "Tool"},  // dots in folders do not count
                    TitleCase{"/a/.hidden", ""},
                    TitleCase{"/a/ПРОГРАММА.x", "Программа"},  // by characters, not bytes
                    TitleCase{"/a/\xC3\x89T\xC3\x89", "\xC3\x89t\xC3\xA9"}));  // ÉTÉ -> Été

#ifdef _WIN32
// Windows separates folders by "\\" and "/" alike.
INSTANTIATE_TEST_SUITE_P(Folders, ApplicationTitles,
                         testing::Values(TitleCase{"/a/back\\SLASH", "Slash"},
                                         TitleCase{"C:\\Program Files\\Lumorka\\LUMORKA.EXE",
                                                   "Lumorka"},
                                         TitleCase{"Z:\\tmp\\ab.cd.exe", "ab"}));
#else
// Only "/" separates folders here.
INSTANTIATE_TEST_SUITE_P(Folders, ApplicationTitles,
                         testing::Values(TitleCase{"/a/back\\SLASH", "back\\slash"}));
#endif

}  // namespace
