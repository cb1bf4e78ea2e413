/*
 * Checks which addresses the web opener accepts, using a recorder that lists the opened ones.
 */
#include "engine/io/WebOpener.h"
#include "common/EngineFixture.h"

namespace
{

class WebOpenerTest : public EngineTest
{
};

TEST_F(WebOpenerTest, AddressesAreRecordedAndOnlyWebSchemesPass)
{
    using eng::WebService;
    ASSERT_NE(WebService::GetRecorder(), nullptr);
    EXPECT_TRUE(WebService::Open("https://example.org/privacy?a=1"));
    EXPECT_TRUE(WebService::Open("HTTP://10.0.0.1:8080/"));
    // A web scheme alone is not enough: an empty host, a space or a line break is refused too.
    const char* refused[] = {"",         "example.org",   "file:///etc/passwd", "javascript:alert(1)",
                             "https://", "http:///local", "https://a.org/x y",  "https://a.org/\n--flag"};
    for (const char* url : refused)
        EXPECT_FALSE(WebService::Open(url)) << url;
    // Accepted addresses are recorded unchanged and in order; refused ones leave no entry.
    EXPECT_EQ(WebService::GetRecorder()->GetOpened(),
              (std::vector<std::string>{"https://example.org/privacy?a=1", "HTTP://10.0.0.1:8080/"}));

    eng::Director::Get().Reset();
    EXPECT_TRUE(WebService::GetRecorder()->GetOpened().empty());
}

} // namespace
