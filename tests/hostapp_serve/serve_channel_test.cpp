// The queue between the HTTP threads and the owner: pointer moves coalesced, everything else
// kept in order, and requests answered once a stop has been asked for.
#include <gtest/gtest.h>

#include "ServeChannel.h"

namespace {

// x doubles as a tag that tells otherwise equal inputs apart; fields not set here, reply among
// them, keep their defaults.
CServeInput In(const char* kind, const char* what = "", int x = 0, bool button = false) {
    CServeInput in;
    in.kind = kind;
    in.what = what;
    in.x = x;
    in.button = button;
    return in;
}

// Polls until the channel has nothing to give and writes each input as kind, /what if there is
// one, then :x, so In("mouse", "move", 2) gives "mouse/move:2 ". The button is left out, so cases
// that vary it must differ in x.
std::string Drain(CServeChannel& c) {
    std::string out;
    CServeInput in;
    while (c.Poll(&in))
        out += in.kind + (in.what.empty() ? "" : "/" + in.what) + ":" + std::to_string(in.x) + " ";
    return out;
}

// A move is replaced only by the input pushed directly after it, with the same kind, what and
// button. In the press case move 3 follows down 2 and is queued; move 4 also has the button held
// and takes its place, so 3 is missing from the result.
TEST(ServeChannel, MovesRightBehindAMoveReplaceItAndNothingElseDoes) {
    struct Case {
        const char* what;
        std::vector<CServeInput> pushed;
        const char* taken;
    } cases[] = {
        {"map moves", {In("move", "", 1), In("move", "", 2), In("move", "", 3)}, "move:3 "},
        {"a click between",
         {In("move", "", 1), In("click", "", 2), In("move", "", 3)},
         "move:1 click:2 move:3 "},
        {"dialog moves", {In("mouse", "move", 1), In("mouse", "move", 2)}, "mouse/move:2 "},
        {"a press between",
         {In("mouse", "move", 1), In("mouse", "down", 2), In("mouse", "move", 3, true),
          In("mouse", "move", 4, true)},
         "mouse/move:1 mouse/down:2 mouse/move:4 "},
        {"a drag's move kept from a hover's",
         {In("mouse", "move", 1), In("mouse", "move", 2, true)},
         "mouse/move:1 mouse/move:2 "},
        {"keys", {In("key", "", 13), In("key", "", 13)}, "key:13 key:13 "},
        {"a key, a sync, a pan between map moves",
         {In("move", "", 1), In("key", "", 27), In("move", "", 2), In("sync", "", 5),
          In("move", "", 3), In("pan", "", 4), In("move", "", 5), In("move", "", 6)},
         "move:1 key:27 move:2 sync:5 move:3 pan:4 move:6 "},
        {"a burst, then a click, then moves",
         {In("move", "", 1), In("move", "", 2), In("move", "", 3), In("click", "", 4),
          In("move", "", 5), In("move", "", 6)},
         "move:3 click:4 move:6 "},
    };
    for (const Case& c : cases) {
        CServeChannel channel;
        // All pushes come before the first poll, since a move already taken could no longer be
        // replaced.
        for (const CServeInput& in : c.pushed) channel.Push(in);
        EXPECT_EQ(Drain(channel), c.taken) << c.what;
    }
}

TEST(ServeChannel, AStopAnswersWaitingAndLaterRequests) {
    CServeChannel channel;
    CServeInput queued = In("download");
    queued.reply = std::make_shared<std::promise<CServeReply>>();
    // Taken before the push, as get_future works once per promise; the queued copy shares the
    // promise through its shared_ptr.
    std::future<CServeReply> first = queued.reply->get_future();
    channel.Push(queued);
    channel.RequestStop();
    // get() blocks until the promise is set, so a stop that left a waiting request unanswered
    // would hang the test here.
    EXPECT_EQ(first.get().status, 503);
    CServeInput late = In("upload");
    late.reply = std::make_shared<std::promise<CServeReply>>();
    std::future<CServeReply> second = late.reply->get_future();
    channel.Push(late);
    EXPECT_EQ(second.get().status, 503);
    CServeInput in;
    EXPECT_FALSE(channel.Wait(&in));
    EXPECT_TRUE(channel.Stopping());
}

TEST(ServeChannel, ReadGivesOnlyANewerStateOrTheCurrentOneAfterTheWait) {
    CServeChannel channel;
    channel.Publish("{\"a\":1}", nullptr, std::make_shared<const std::string>("<svg/>"), false);
    const CServeSnapshot s1 = channel.Read(0, 0);
    EXPECT_EQ(s1.version, 1u);
    EXPECT_EQ(s1.state, "{\"a\":1}");
    EXPECT_EQ(channel.Read(1, 10).version, 1u);  // nothing newer: the current one
    channel.Publish("{\"a\":2}", std::make_shared<const std::string>("<p/>"), nullptr, false);
    const CServeSnapshot s2 = channel.Read(1, 1000);
    EXPECT_EQ(s2.version, 2u);
    ASSERT_TRUE(s2.map);  // a null map keeps the one before
    EXPECT_EQ(*s2.map, "<svg/>");
    ASSERT_TRUE(s2.picture);
    // Only this call passes true last: with a null picture, version 3 then has none, though
    // version 2 had one.
    channel.Publish("{}", nullptr, nullptr, true);
    EXPECT_FALSE(channel.Read(2, 1000).picture);
}

}  // namespace
