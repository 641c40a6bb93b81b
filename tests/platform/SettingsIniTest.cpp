// The settings file as a Qt program writes and reads it: QSettings is the oracle. Values it
// writes must read back the same, and hand-written files must read as QSettings reads them.
#include "platform/SettingsIni.h"
#include "platform/SettingsStore.h"
#include "tests/testkit/TestKit.h"

#include <QSettings>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Builds the QString from the byte count rather than stopping at the first zero byte, so a text
// with an embedded NUL reaches QSettings whole: "nul\0" "1" with length 5 passes n, u, l, NUL and
// 1.
QString Q(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Gives the text QSettings reads for a key written as "section/key", or as a bare key at the top
// level; every expected value in the hand-written and typed cases comes from here, never from a
// literal.
std::string QtRead(const fs::path& file, const std::string& key) {
    QSettings s(Q(file.string()), QSettings::IniFormat);
    // Read through first: before that, QSettings misses a key written in another section as
    // a subkey ("Settings\\CompanyReg" in [General]) that it finds afterwards.
    s.allKeys();
    // toString turns whatever type QSettings parsed into text, so the store is held to Qt's text
    // and not to the stored type.
    return s.value(Q(key)).toString().toStdString();
}

class SettingsIniTest : public ::testing::Test {
protected:
    // Each test gets its own temporary directory, and File has a blank in its name, so paths with
    // spaces are read as well.
    TTempDir Dir;
    fs::path File = Dir.Path() / "My Program.conf";
};

TEST_F(SettingsIniTest, TextsQtWritesReadBackTheSame) {
    // Each text holds characters that mean something in INI syntax, control bytes, non-ASCII text,
    // a leading @, or nothing at all; whatever QSettings does to write it, TSettingsStore must
    // give back the same bytes.
    const std::vector<std::string> texts = {"123-45-67890",
                                            "  blanks around  ",
                                            "a;b",
                                            "a,b",
                                            "a=b",
                                            "say \"hi\"",
                                            "back\\slash",
                                            "end\\",
                                            "tab\tline\nbreak\r",
                                            std::string("nul\0"
                                                        "1",
                                                        5),
                                            "\x01\x1F\x7F",
                                            "사업자 123-45",
                                            "café ü",
                                            "@at",
                                            "@@two",
                                            "",
                                            "0x41",
                                            "\\x41 literal",
                                            "; comment-like",
                                            "#hash",
                                            "[section]",
                                            "\"",
                                            " , ",
                                            "@ByteArray(abc)",
                                            "%20",
                                            "ends with blank ",
                                            "한글,쉼표;세미콜론"};
    // The places pair each text with an ordinary section, the General section, a group and key
    // with blanks, a non-ASCII section, and a key holding % and a backslash, so escaping in
    // section and key names is covered too.
    const std::vector<std::pair<std::string, std::string>> places = {{"Settings", "CompanyReg"},
                                                                     {"General", "CompanyReg"},
                                                                     {"My Group", "Key With Blank"},
                                                                     {"설정", "등록번호"},
                                                                     {"Settings", "a%b\\c"}};
    // There are 27 texts and 5 places, so n runs from case0.conf to case134.conf, one file per
    // pair.
    int n = 0;
    for (const auto& [section, key] : places) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            SCOPED_TRACE(section + "/" + key + " #" + std::to_string(i));
            const fs::path file = Dir.Path() / ("case" + std::to_string(n++) + ".conf");
            {
                // The closing brace destroys QSettings, which writes the file out, so the file is
                // on disk before TSettingsStore reads it.
                QSettings s(Q(file.string()), QSettings::IniFormat);
                s.setValue(Q(section + "/" + key), Q(texts[i]));
                // A sibling key in the same section and a top-level key make the reader pick the
                // right entry among neighbours rather than the only one.
                s.setValue(Q(section + "/Other"), QStringLiteral("other"));
                s.setValue(QStringLiteral("TopLevel"), QStringLiteral("top"));
            }
            // On failure the raw file is printed, showing how QSettings encoded the value.
            EXPECT_EQ(TSettingsStore(file.string()).ReadString(section, key), texts[i]) << ReadFile(file);
        }
    }
}

// A number, a list, a byte array and an invalid QVariant are stored in QSettings' own text forms;
// the store must read each as the same text QtRead gives.
TEST_F(SettingsIniTest, ValuesOfOtherTypesReadAsQtReadsThemAsText) {
    {
        QSettings s(Q(File.string()), QSettings::IniFormat);
        s.setValue("Settings/Number", 42);
        s.setValue("Settings/List", QStringList{"a", "b"});
        s.setValue("Settings/Bytes", QByteArray("123-45"));
        s.setValue("Settings/Invalid", QVariant());
    }
    for (const char* key : {"Number", "List", "Bytes", "Invalid"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(TSettingsStore(File.string()).ReadString("Settings", key),
                  QtRead(File, std::string("Settings/") + key));
    }
}

TEST_F(SettingsIniTest, HandWrittenFilesReadAsQtReadsThem) {
    // Hand-written files cover CR LF, a UTF-8 byte order mark, ; and # comments, duplicate keys,
    // section case, percent escapes, padding, quotes, backslash continuations and escapes, @
    // forms, the [General] and [%General] sections, and broken lines.
    const std::vector<std::string> files = {
        "[Settings]\nCompanyReg=123\n",
        "[Settings]\r\nCompanyReg = 123 \r\n",
        "\xEF\xBB\xBF[Settings]\nCompanyReg=bom\n",
        "; comment\n[Settings]\n;CompanyReg=1\nCompanyReg=2 ; tail\n",
        "[Settings]\n#CompanyReg=1\nCompanyReg=2\n",
        "[Settings]\nCompanyReg=first\nCompanyReg=second\n",
        "[settings]\nCompanyReg=other case\n[Settings]\nCompanyReg=right\n",
        "[general]\nSettings\\CompanyReg=subkey\n",
        "[Settings]\nCompany%52eg=percent\n",
        "[Settings]\nCompany%U0052eg=wide\n",
        "[%53ettings]\nCompanyReg=section escape\n",
        "[ Settings ]\n  CompanyReg  =  padded  \n",
        "[Settings]\nCompanyReg=\"quoted ; kept\" \n",
        "[Settings]\nCompanyReg=  \"  spaced  \"  tail  \n",
        "[Settings]\nCompanyReg=\"spans\nlines\"\n",
        "[Settings]\nCompanyReg=joined \\\n  line\n",
        "[Settings]\nCompanyReg=joined \\\r\n  crlf\n",
        "[Settings]\nCompanyReg=\\x41\\102\\x4e00\\q\\x!\n",
        "[Settings]\nCompanyReg=a, b\n",
        "[Settings]\nCompanyReg=\"a, b\"\n",
        "[Settings]\nCompanyReg=@String(x y)\n",
        "[Settings]\nCompanyReg=@ByteArray(z)\n",
        "[Settings]\nCompanyReg=@Invalid()\n",
        "[Settings]\nCompanyReg=@Foo(bar)\n",
        "[Settings]\nCompanyReg=@@x\n",
        "[Settings]\nCompanyReg=a=b=c\n",
        "[Settings]\nCompanyReg\n",
        "[Settings]\nCompanyReg=\n",
        "[Settings\nCompanyReg=no close\n",
        "[Settings]\nCompanyReg=blank at end \\\n",
        "[Settings]\nCompanyReg=\"open quote\n",
        "[Settings]\nCompanyReg=\xFFinvalid\n",
        "[Settings]\n\"Company\"Reg=q\n",
        "[Settings//]\n/CompanyReg/=slashes\n",
        "[General]\n[Settings]\nCompanyReg=after general\n",
        "[%General]\nCompanyReg=percent general\n[Settings]\nCompanyReg=x\n",
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        // A file of its own per case: QSettings keeps what it parsed while size and time match.
        const fs::path file = Dir.Path() / ("case" + std::to_string(i) + ".conf");
        WriteFile(file, files[i]);
        // Each file is read in [Settings], in General and at the top level, so the store must also
        // miss a key wherever QSettings misses it.
        for (const auto& [section, key] : std::vector<std::pair<std::string, std::string>>{
                 {"Settings", "CompanyReg"}, {"General", "CompanyReg"}, {"", "CompanyReg"}}) {
            SCOPED_TRACE(section);
            // An empty section becomes the bare key, which QSettings looks up at the top level.
            EXPECT_EQ(TSettingsStore(file.string()).ReadString(section, key),
                      QtRead(file, section.empty() ? key : section + "/" + key));
        }
    }
}

} // namespace
