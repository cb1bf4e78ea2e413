/*
 * Follows script files from raw text to the sinks that receive them. The first tests parse text
 * from memory and pin down the CSV dialect, its size limits and the lookups by index and by name.
 * The later ones write files into the content directory and check the search for them, the sink
 * registry, and the order in which LoadFile and UpdateFile call the sinks. Several sinks write to
 * one log, so a whole delivery can be compared as a single list. Tables and documents returned by
 * a direct load belong to the test, which frees them itself.
 */
#include "config/CScriptAdapterCSV.h"
#include "config/CScriptLoader.h"
#include "config/ICSVIterator.h"
#include "config/IScriptLoadSink.h"

#include "ContentDirFixture.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using Rows = std::vector<std::vector<std::string>>;

// Copies the data rows, without the heading, into strings that stay valid after the table is
// released. Each row is walked by its own size, so rows of unequal length show up as they are.
Rows Cells(ICSVIterator* table)
{
    Rows rows;
    for (int r = 0; r < table->Size(); ++r)
    {
        ICSVIterator* row = table->GetData(r).GetIterator();
        std::vector<std::string> cells;
        for (int c = 0; c < row->Size(); ++c)
            cells.emplace_back(static_cast<const char*>(row->GetData(c)));
        rows.push_back(cells);
    }
    return rows;
}

// Gives each test its own loader, created after the content directory is set up and released
// before that is taken down.
struct LoaderTest : ContentDirTest
{
    void SetUp() override
    {
        ContentDirTest::SetUp();
        loader = new CScriptLoader();
        ASSERT_TRUE(loader->Create());
    }
    void TearDown() override
    {
        loader->Release();
        ContentDirTest::TearDown();
    }

    // The size is passed along with the pointer, so a text with a NUL inside reaches the loader in
    // full. The caller releases the table.
    ICSVIterator* Parse(const std::string& text)
    {
        return loader->LoadCSVFile("t.csv", text.data(), static_cast<int>(text.size()));
    }

    CScriptLoader* loader = nullptr;
};

TEST_F(LoaderTest, Dialect)
{
    struct Case
    {
        const char* what;
        std::string text;
        std::vector<std::string> heading;
        Rows rows;
    };
    // In the comma cases a final line break leaves one more row with a single empty cell, which is
    // why most expectations end that way; the blank-separated case gets no such row. Only CR LF
    // ends a line: after a lone LF the rest of the line is lost, so 1,2 LF 3,4 yields just 1 and
    // 2. The NUL case needs the explicit length 11, as the string would otherwise end at the NUL.
    // Empty text still gives a table, only without heading or rows.
    const Case cases[] = {
        {"comma mode, final line break", "id,name\r\n1,a\r\n", {"id", "name"}, {{"1", "a"}, {""}}},
        {"empty cells count", "h,i\r\na,,b\r\n,\r\n", {"h", "i"}, {{"a", "", "b"}, {"", ""}, {""}}},
        {"no final line break", "h,i\r\n1,2", {"h", "i"}, {{"1", "2"}}},
        {"blank mode", "id  name\r\n 1  two   3 \r\n", {"id", "name"}, {{"1", "two", "3"}}},
        {"comments anywhere", "#c\r\nid,v\r\n#x,y\r\n1,2\r\n#z\r\n", {"id", "v"}, {{"1", "2"}, {""}}},
        {"escaped line break", "a,b\r\nx\\ny,\\n\r\n", {"a", "b"}, {{"x\ny", "\n"}, {""}}},
        {"blanks kept in comma mode", "h,i\r\n a , b\r\n", {"h", "i"}, {{" a ", " b"}, {""}}},
        {"blank line is a row", "h,i\r\n\r\n1\r\n", {"h", "i"}, {{""}, {"1"}, {""}}},
        {"lone LF ends the cells", "h,i\nj\r\n1,2\n3,4\r\n", {"h", "i"}, {{"1", "2"}, {""}}},
        {"NUL ends the cells", std::string("h,i\r\n1\0,2\r\n", 11), {"h", "i"}, {{"1"}, {""}}},
        {"byte order mark", "\xEF\xBB\xBFh,i\r\n1,2\r\n", {"h", "i"}, {{"1", "2"}, {""}}},
        {"enciphered", Encipher("h,i\r\n1,2\r\n"), {"h", "i"}, {{"1", "2"}, {""}}},
        {"empty text", "", {}, {}},
    };
    for (const auto& c : cases)
    {
        ICSVIterator* table = Parse(c.text);
        ASSERT_NE(table, nullptr) << c.what;
        std::vector<std::string> heading;
        auto& csv = static_cast<CScriptAdapterCSV&>(*table);
        for (int i = 0; i < csv.GetHeading().Size(); ++i)
            heading.emplace_back(static_cast<const char*>(csv.GetHeading()[i]));
        EXPECT_EQ(heading, c.heading) << c.what;
        EXPECT_EQ(Cells(table), c.rows) << c.what;
        table->Release();
    }
}

TEST_F(LoaderTest, Limits)
{
    std::string heading, row;
    // Builds columns h0 to h1029, six more than are kept. Each cell holds its own index, so a
    // shifted column would show as a wrong number.
    for (int i = 0; i < 1030; ++i)
    {
        heading += (i ? "," : "") + ("h" + std::to_string(i));
        row += (i ? "," : "") + std::to_string(i);
    }
    ICSVIterator* wide = Parse(heading + "\r\n" + row + "\r\n");
    ASSERT_NE(wide, nullptr);
    ICSVIterator* first = wide->GetData(0).GetIterator();
    ASSERT_EQ(first->Size(), 1024) << "cells beyond 1024 are dropped";
    EXPECT_EQ(static_cast<int>(first->GetData(1023)), 1023);
    EXPECT_EQ(static_cast<int>(first->GetData("h1023")), 1023);
    EXPECT_EQ(first->GetData("h1024").GetType(), _VARIANT::TYPE_EMPTY);
    wide->Release();

    // 8190 characters, not counting the line break, is the longest line that is kept. One more and
    // the row vanishes without leaving an empty one, so z directly follows the long row.
    const std::string longest(8190, 'x'), tooLong(8191, 'y');
    ICSVIterator* table = Parse("h,i\r\n" + longest + "\r\n" + tooLong + "\r\nz\r\n");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(Cells(table), (Rows{{longest}, {"z"}, {""}})) << "an overlong line is skipped";
    table->Release();

    // A heading can't be skipped as a data row can: if it is too long, or the text has nothing but
    // comments, there is no table at all.
    EXPECT_EQ(Parse(tooLong + "\r\n1\r\n"), nullptr) << "heading too long";
    EXPECT_EQ(Parse("#only\r\n#comments"), nullptr);
}

TEST_F(LoaderTest, RowConventionAndLookups)
{
    // Two descriptive rows, the records, and the empty row the final line break gives.
    ICSVIterator* table =
        Parse("id,name,id\r\nID,Name,x\r\nint,string,x\r\n7,seven,a\r\n9,nine,b\r\n7,again,c\r\n");
    ASSERT_NE(table, nullptr);
    // The heading isn't counted: two descriptive rows, three records and the empty last row make
    // six.
    ASSERT_EQ(table->Size(), 6);
    std::vector<std::string> names;
    // The walk for records starts at row 2 and stops at Size() - 2, here rows 2 to 4. Going one
    // further would read the empty row 5 as a record.
    for (int r = 2; r <= table->Size() - 2; ++r)
        names.emplace_back(static_cast<const char*>((*table->GetData(r).GetIterator())["name"]));
    EXPECT_EQ(names, (std::vector<std::string>{"seven", "nine", "again"}));

    // A row's name is its first cell. Two rows are called 7 and two columns are called id, so
    // these lookups show that the first match wins in both directions.
    ICSVIterator* seven = (*table)["7"].GetIterator();
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(static_cast<int>(seven->GetData("id")), 7) << "first column of that heading";
    EXPECT_STREQ(static_cast<const char*>(seven->GetData("name")), "seven") << "first row of that name";
    // An unknown column reads as a null pointer when taken as text and as 0 when taken as a
    // number, so text needs a null check before use.
    EXPECT_EQ(static_cast<const char*>(seven->GetData("Name")), nullptr) << "names are case-sensitive";
    EXPECT_EQ(static_cast<int>(seven->GetData("missing")), 0);
    EXPECT_EQ(seven->GetData(-1).GetType(), _VARIANT::TYPE_EMPTY);
    EXPECT_EQ(seven->GetData(3).GetType(), _VARIANT::TYPE_EMPTY);
    EXPECT_EQ(seven->GetData(static_cast<const char*>(nullptr)).GetType(), _VARIANT::TYPE_EMPTY);
    // This read as an integer must come before the lookup of row 9 by name, since it is what could
    // disturb the text that the lookup compares.
    EXPECT_EQ(static_cast<int>(table->GetData(3).GetIterator()->GetData(0)), 9);
    EXPECT_NE((*table)["9"].GetIterator(), nullptr) << "lookup by name survives converted first cells";
    EXPECT_EQ((*table)["8"].GetIterator(), nullptr);
    EXPECT_EQ(table->GetData(6).GetIterator(), nullptr);
    table->Release();
}

TEST_F(LoaderTest, TablesFallBackToTheCseName)
{
    // Only the enciphered .cse file exists, while the load below asks for .csv.
    PutContent("scp/A.cse", Encipher("h,i\r\n1,2\r\n"));
    ICSVIterator* table = loader->LoadCSVFile("A.csv", false);
    ASSERT_NE(table, nullptr) << "found through the search paths as .cse";
    EXPECT_EQ(Cells(table), (Rows{{"1", "2"}, {""}}));
    table->Release();
    EXPECT_EQ(loader->LoadCSVFile("Missing.csv", false), nullptr);
}

// A sink that logs each call as name:kind:file and can be told how to behave. It holds the log by
// reference, so the log has to outlive it.
class CSink : public IScriptLoadSink
{
public:
    CSink(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}

    bool OnFileLoad(basic_path<char> fileName, ICSVIterator* table, tinyxml2::XMLDocument* document) override
    {
        return Record("load", fileName, table, document);
    }
    bool OnFileUpdate(basic_path<char> fileName, ICSVIterator* table,
                      tinyxml2::XMLDocument* document) override
    {
        return Record("update", fileName, table, document);
    }

    // Returned from each callback; a test sets it to false to make the sink refuse a file.
    bool result = true;
    std::function<void()> onCall;
    std::function<void(ICSVIterator*, tinyxml2::XMLDocument*)> inspect;

private:
    // Logs first and runs the hooks afterwards, so a call is on record even if its hook changes
    // the registry. A sink gets either a table or a document, never both and never neither.
    bool Record(const char* what, const basic_path<char>& fileName, ICSVIterator* table,
                tinyxml2::XMLDocument* document)
    {
        m_log.push_back(m_name + ":" + what + ":" + fileName.string());
        EXPECT_TRUE((table == nullptr) != (document == nullptr));
        if (inspect)
            inspect(table, document);
        if (onCall)
            onCall();
        return result;
    }

    std::string m_name;
    std::vector<std::string>& m_log;
};

using Log = std::vector<std::string>;

TEST_F(LoaderTest, EveryRegisteredSinkGetsEachDeliveryInOrder)
{
    PutContent("scp/T.csv", "h,i\r\n1,2\r\n");
    Log log;
    CSink a("a", log), b("b", log);
    int rows = 0;
    a.inspect = [&](ICSVIterator* table, tinyxml2::XMLDocument*) { rows = table->Size(); };

    // The folder is dropped: the sink is registered and called under the bare name T.csv. The
    // second load below therefore reaches a again before it reaches the newly added b.
    EXPECT_TRUE(loader->LoadFile("folder/T.csv", &a));
    EXPECT_EQ(rows, 2);
    EXPECT_TRUE(loader->LoadFile("T.csv", &b));
    EXPECT_TRUE(loader->UpdateFile("T.csv"));
    EXPECT_EQ(log, (Log{"a:load:T.csv", "a:load:T.csv", "b:load:T.csv", "a:update:T.csv", "b:update:T.csv"}));

    log.clear();
    // The list is now a, b, a. With a refusing, the update ends at the first entry, yet the
    // registry stays as it was.
    loader->RegisterSink("T.csv", &a); // registered twice: called twice
    a.result = false;
    EXPECT_FALSE(loader->UpdateFile("T.csv"));
    EXPECT_EQ(log, (Log{"a:update:T.csv"})) << "a false result stops the delivery";
    EXPECT_EQ(loader->GetSinks("T.csv"), (std::vector<IScriptLoadSink*>{&a, &b, &a}));

    a.result = true;
    log.clear();
    EXPECT_TRUE(loader->UpdateFile("T.csv"));
    EXPECT_EQ(log, (Log{"a:update:T.csv", "b:update:T.csv", "a:update:T.csv"}));

    // One call removes both entries of a, not just the first.
    loader->UnRegisterSink("T.csv", &a);
    EXPECT_EQ(loader->GetSinks("T.csv"), (std::vector<IScriptLoadSink*>{&b}));
    loader->UnRegisterSink("Unknown.csv", &b);
    loader->UnRegisterSink("T.csv", &b);
    EXPECT_FALSE(loader->UpdateFile("T.csv")) << "no sinks left";
}

TEST_F(LoaderTest, FailedLoadsUnregisterTheSink)
{
    PutContent("scp/T.txt", "h,i\r\n1,2\r\n");
    PutContent("scp/T.csv", "h,i\r\n1,2\r\n");
    Log log;
    CSink a("a", log), b("b", log);
    ASSERT_TRUE(loader->LoadFile("T.csv", &a));
    log.clear();

    // Three ways to fail: no such file, an existing file with an extension that isn't loaded, and
    // an empty name. In each case b is never called.
    EXPECT_FALSE(loader->LoadFile("Missing.csv", &b));
    EXPECT_FALSE(loader->LoadFile("T.txt", &b));
    EXPECT_FALSE(loader->LoadFile("", &b));
    EXPECT_TRUE(loader->GetSinks("Missing.csv").empty());
    EXPECT_TRUE(loader->GetSinks("T.txt").empty());
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(loader->UpdateFile("T.txt"));

    // With the file gone the update fails, but a stays registered and can receive the file if it
    // comes back.
    std::filesystem::remove(ContentPath("scp/T.csv"));
    EXPECT_FALSE(loader->UpdateFile("T.csv"));
    EXPECT_EQ(loader->GetSinks("T.csv"), (std::vector<IScriptLoadSink*>{&a}))
        << "an update unregisters nobody";

    ASSERT_TRUE(loader->Create());
    EXPECT_TRUE(loader->GetSinks("T.csv").empty()) << "Create empties the registry";
}

TEST_F(LoaderTest, SinksMayUnregisterDuringADelivery)
{
    PutContent("scp/T.csv", "h,i\r\n1,2\r\n");
    Log log;
    CSink a("a", log), b("b", log), c("c", log);
    loader->RegisterSink("T.csv", &a);
    loader->RegisterSink("T.csv", &b);
    // The load below appends c, so the delivery starts with a, b, c. During its own call a removes
    // itself and b and adds c a second time.
    a.onCall = [&]
    {
        loader->UnRegisterSink("T.csv", &a);
        loader->UnRegisterSink("T.csv", &b);
        loader->RegisterSink("T.csv", &c);
    };
    // c runs once although it is registered twice by the end: an entry added during a delivery
    // isn't called in that delivery.
    EXPECT_TRUE(loader->LoadFile("T.csv", &c));
    EXPECT_EQ(log, (Log{"a:load:T.csv", "c:load:T.csv"})) << "b was removed before its turn";
    EXPECT_EQ(loader->GetSinks("T.csv"), (std::vector<IScriptLoadSink*>{&c, &c}));
}

TEST_F(LoaderTest, XmlFilesReachTheSinksAsDocuments)
{
    // XML files have the same kind of fallback as tables: D.xml is found as the enciphered D.xme.
    PutContent("scp/D.xme", Encipher("<root a=\"x &amp; y\"><t>  two  </t></root>\r\n"));
    PutContent("scp/Bad.xml", "<root><open></root>");
    Log log;
    CSink sink("s", log);
    std::string attribute, text;
    // A failed ASSERT leaves only this lambda; attribute and text then stay empty and the checks
    // after the load fail as well. Both values are copied so that the document isn't needed later.
    sink.inspect = [&](ICSVIterator*, tinyxml2::XMLDocument* document)
    {
        ASSERT_NE(document, nullptr);
        ASSERT_FALSE(document->Error());
        tinyxml2::XMLElement* root = document->FirstChildElement("root");
        ASSERT_NE(root, nullptr);
        attribute = root->Attribute("a");
        text = root->FirstChildElement("t")->GetText();
    };
    EXPECT_TRUE(loader->LoadFile("D.xml", &sink));
    EXPECT_EQ(attribute, "x & y");
    EXPECT_EQ(text, "  two  ") << "whitespace preserved";

    CSink bad("bad", log);
    bool error = false;
    // LoadFile succeeds even for malformed XML, so a sink has to look at Error() before it uses
    // the document.
    bad.inspect = [&](ICSVIterator*, tinyxml2::XMLDocument* document) { error = document->Error(); };
    EXPECT_TRUE(loader->LoadFile("Bad.xml", &bad));
    EXPECT_TRUE(error) << "a broken document is still handed over";
    EXPECT_EQ(log, (Log{"s:load:D.xml", "bad:load:Bad.xml"}));

    // The last argument is the length of the text, four characters. The document is freed with
    // delete, whereas tables are given back with Release.
    tinyxml2::XMLDocument* memory = loader->LoadXmlFile("m.xml", "<a/>", 4);
    ASSERT_NE(memory, nullptr);
    EXPECT_NE(memory->FirstChildElement("a"), nullptr);
    delete memory;
}

} // namespace
