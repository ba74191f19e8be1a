#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <memory>

#include "model/Address.h"
#include "model/ModelClient.h"
#include "model/ModelServer.h"
#include "model/SseDecoder.h"

namespace veltrane::test {
namespace {
using namespace std::chrono_literals;
using model::Limits;
using model::ModelClient;

const QByteArray kSse = "Content-Type: text/event-stream\r\n";

// `bytes` cut into pieces of `size` bytes: through lines, events and characters.
std::vector<QByteArray> Cut(const QByteArray& bytes, qsizetype size) {
  std::vector<QByteArray> parts;
  for (qsizetype at = 0; at < bytes.size(); at += size) parts.push_back(bytes.mid(at, size));
  return parts;
}

Answer Json(int status, QByteArray body, QByteArray extra = {}) {
  return {status, "Content-Type: application/json\r\n" + extra, {std::move(body)}};
}

// Every answer also checks the request: the prompt as the interface asks, key as a bearer token.
TEST(ModelClient, StreamsAndReportsEveryEndInPlainWords) {
  const QByteArray accents = Stream({QStringLiteral("Grüße "), QStringLiteral("€ and 😀 ok")});
  QByteArray crlf = accents;
  crlf.replace("\n", "\r\n");
  const struct {
    const char* name;
    Answer answer;
    QString text;
    const char* says;  // in the reason; "" when complete
    Limits limits = {};
  } cases[] = {
      {"normal stream", {200, kSse, {Stream({"Hello", ", world"})}}, "Hello, world", ""},
      {"slow chunks",
       {200, kSse, {Event("One "), Event("two "), Event("three"), "data: [DONE]\n\n"}, 40},
       "One two three",
       ""},
      {"split mid-event and mid-character",
       {200, kSse, Cut(accents, 3), 1},
       "Grüße € and 😀 ok",
       ""},
      {"CR LF lines split between CR and LF", {200, kSse, Cut(crlf, 5), 1}, "Grüße € and 😀 ok", ""},
      {"keep-alive comments and other fields",
       {200, kSse, {": ping\n\nevent: chunk\nid: 1\n" + Event("A"), Stream({"B"})}},
       "AB",
       ""},
      {"connection dropped mid-stream",
       {200, kSse, {Event("Half an "), Event("article")}, 20, Ending::Drop},
       "Half an article",
       "closed the connection"},
      {"stream ends without [DONE]",
       {200, kSse, {Stream({"Most of it"}, false)}},
       "Most of it",
       "ended the stream before the article was finished"},
      {"stops at the length limit",
       {200, kSse, {Event("Cut"), Event("", "length"), "data: [DONE]\n\n"}},
       "Cut",
       "length limit"},
      {"error event mid-stream",
       {200, kSse, {Event("Begun "), "data: {\"error\":{\"message\":\"model overloaded\"}}\n\n"}},
       "Begun ",
       "model overloaded"},
      {"401", Json(401, R"({"error":{"message":"Incorrect API key provided: sk-te****"}})"), "",
       "The server refused the key (401 Unauthorized). It said: Incorrect API key provided"},
      {"404 model not found",
       Json(404, R"({"error":"model \"llama9\" not found, try pulling it first"})"), "",
       "does not know this address or model (404 Not Found). It said: model \"llama9\" not found"},
      {"429 with Retry-After",
       Json(429, R"({"error":{"message":"Rate limit reached"}})", "Retry-After: 7\r\n"), "",
       "too many requests (429 Too Many Requests). It asks to wait 7 seconds before trying again. "
       "It said: "
       "Rate limit reached"},
      {"500 with a plain body",
       {500, "Content-Type: text/html\r\n", {"<h1>upstream\n  down</h1>"}},
       "",
       "The server failed (500 Internal Server Error). It said: <h1>upstream down</h1>"},
      {"malformed JSON in the stream",
       {200, kSse, {Event("Kept "), "data: {\"choices\": [\n\n"}},
       "Kept ",
       "other than the expected JSON: {\"choices\": ["},
      {"a whole answer, not streamed",
       Json(200, R"({"choices":[{"message":{"content":"Whole"},"finish_reason":"stop"}]})"),
       "Whole", ""},
      {"not JSON at all", Json(200, "Service Unavailable"), "",
       "other than the expected JSON: Service Unavailable"},
      {"past the cap",
       {200, kSse, {Stream({"abcdef", "ghijkl", "mnopqr", "stuvwx"})}},
       "abcdefghijkl",
       "passed the limit of 16 bytes",
       {16}},
      {"never answers",
       {200, kSse, {}, 0, Ending::Silent},
       "",
       "did not answer within 0.2 seconds",
       {1024, 200ms, 5000ms}},
      {"stalls mid-stream",
       {200, kSse, {Event("Start")}, 0, Ending::Stall},
       "Start",
       "sent nothing for 0.3 seconds",
       {1024, 5000ms, 300ms}},
  };
  const QString prompt = QStringLiteral("Line 1\n\"Line\" 2 é");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModelServer server;
    server.answers.insert("/v1/chat/completions", c.answer);
    ModelClient client(c.limits);
    EXPECT_FALSE(client.NetworkStarted());
    std::unique_ptr<model::ChatStream> stream(
        client.Chat({model::ParseBase(server.Base()).url, "llama3.2", "sk-secret"}, prompt));
    QSignalSpy done(stream.get(), &model::ChatStream::Done);
    QString arrived;
    QObject::connect(stream.get(), &model::ChatStream::Arrived,
                     [&arrived](const QString& piece) { arrived += piece; });
    ASSERT_TRUE(done.wait(10'000));
    EXPECT_EQ(stream->Text(), c.text);
    EXPECT_EQ(arrived, c.text);  // what the window showed is what is kept
    const bool complete = *c.says == '\0';
    EXPECT_EQ(stream->Complete(), complete) << stream->Reason().toStdString();
    EXPECT_TRUE(stream->Reason().contains(QString::fromUtf8(c.says)))
        << stream->Reason().toStdString();
    if (complete) {
      EXPECT_EQ(stream->Reason(), QString());
    }
    EXPECT_EQ(done.size(), 1);

    ASSERT_EQ(server.received.size(), 1);
    const Received& sent = server.received.front();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.headers.value("authorization"), "Bearer sk-secret");
    const QJsonObject body = QJsonDocument::fromJson(sent.body).object();
    EXPECT_EQ(body.value("model").toString(), "llama3.2");
    EXPECT_EQ(body.value("stream").toBool(), true);
    const QJsonObject message = body.value("messages").toArray().first().toObject();
    EXPECT_EQ(message.value("role").toString(), "user");
    EXPECT_EQ(message.value("content").toString(), prompt);
  }
}

TEST(ModelClient, ListsTheServersModels) {
  ModelServer server;
  server.answers.insert("/v1/models",
                        Json(200, R"({"data":[{"id":"qwen2.5"},{"id":"Llama3"},{"id":""}]})"));
  ModelClient client;
  std::unique_ptr<model::ModelList> list(
      client.Models({model::ParseBase(server.Base()).url, {}, {}}));
  QSignalSpy done(list.get(), &model::ModelList::Done);
  ASSERT_TRUE(done.wait(10'000));
  EXPECT_EQ(done.front().at(0).toStringList(), (QStringList{"Llama3", "qwen2.5"}));
  EXPECT_EQ(server.received.front().headers.contains("authorization"), false);
}

TEST(SseDecoder, CutsEventsAtEmptyLinesOnly) {
  const struct {
    std::vector<std::string_view> feeds;
    std::vector<std::string> events;
    std::optional<std::string> atEnd;
  } cases[] = {
      {{"data: a\n\n"}, {"a"}, std::nullopt},
      {{"data: a\ndata: b\n\n"}, {"a\nb"}, std::nullopt},           // lines of one event join
      {{"data:a\r\n\r\ndata:  b\r\r"}, {"a", " b"}, std::nullopt},  // one space dropped
      // A line feed that follows a carriage return in the next read ends no second line.
      {{"da", "ta: a\r", "\ndata: b\r", "\n", "\r", "\n"}, {"a\nb"}, std::nullopt},
      {{": comment\n\nevent: e\nretry: 5\n\n"}, {}, std::nullopt},
      {{"data: last"}, {}, "last"},  // the stream ended inside the event
      {{"data\n\n"}, {""}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.feeds));
    model::SseDecoder decoder;
    std::vector<std::string> events;
    for (std::string_view feed : c.feeds) {
      for (std::string& event : decoder.Feed(feed)) events.push_back(std::move(event));
    }
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(decoder.Finish(), c.atEnd);
  }
}

TEST(Address, KeysGoOverPlainHttpToThisComputerOnly) {
  const struct {
    const char* text;
    const char* base;  // "" when refused
    bool keyAllowed;
  } cases[] = {
      {"http://localhost:11434/v1/", "http://localhost:11434/v1", true},
      {" HTTP://LocalHost:8080/v1 ", "http://localhost:8080/v1", true},
      {"http://127.0.0.1:8080/v1", "http://127.0.0.1:8080/v1", true},
      {"http://127.200.3.4/v1", "http://127.200.3.4/v1", true},
      {"http://[::1]:8080/v1", "http://[::1]:8080/v1", true},
      {"https://api.example.com/v1", "https://api.example.com/v1", true},
      {"http://api.example.com/v1", "http://api.example.com/v1", false},
      {"http://192.168.1.20:11434/v1", "http://192.168.1.20:11434/v1", false},
      {"http://localhost.example.com/v1", "http://localhost.example.com/v1", false},
      {"http://128.0.0.1/v1", "http://128.0.0.1/v1", false},
      {"ftp://localhost/v1", "", false},
      {"localhost:11434", "", false},
      {"https://user:pass@api.example.com/v1", "", false},
      {"https://api.example.com/v1?key=1", "", false},
      {"", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const model::ParsedBase parsed = model::ParseBase(QString::fromUtf8(c.text));
    EXPECT_EQ(model::BaseText(parsed.url), QString::fromUtf8(c.base));
    EXPECT_EQ(parsed.problem.isEmpty(), *c.base != '\0') << parsed.problem.toStdString();
    if (parsed.problem.isEmpty()) {
      EXPECT_EQ(!model::KeyRefusal(parsed.url), c.keyAllowed);
    }
  }
}

}  // namespace
}  // namespace veltrane::test
