// Fuzz target of the HTTP layer's body reading under its limit: the input gives a limit, a
// Content-Length (none, the true one or another) and a body in chunks; the body is read whole
// when neither the announced nor the true size is over the limit, and refused otherwise.
#include <cpprest/http_msg.h>
#include <cpprest/producerconsumerstream.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "rest/HttpClient.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const std::uint64_t limit = (static_cast<std::uint64_t>(data[0]) | (static_cast<std::uint64_t>(data[1]) << 8)) % 4096;
  const unsigned announce = data[2] % 3;  // 0 none, 1 the true size, 2 the input's own figure
  const std::uint64_t figure = static_cast<std::uint64_t>(data[3]) * 17;
  concurrency::streams::producer_consumer_buffer<std::uint8_t> buffer;
  std::string whole;
  for (std::size_t at = 4; at < size;) {
    const std::size_t n = std::min<std::size_t>(data[at], size - at - 1);
    buffer.putn_nocopy(data + at + 1, n).wait();
    whole.append(reinterpret_cast<const char*>(data + at + 1), n);
    at += 1 + n;
  }
  buffer.close(std::ios_base::out).wait();
  web::http::http_response response(web::http::status_codes::OK);
  response.set_body(buffer.create_istream());
  const std::uint64_t announced = announce == 1 ? whole.size() : announce == 2 ? figure : 0;
  if (announce != 0) response.headers().set_content_length(announced);
  Web::RequestDeadline deadline(pplx::cancellation_token::none(), 60000);
  bool refused = false;
  std::string read;
  try {
    read = deadline.ReadBody(response, limit);
  } catch (const Web::AnswerTooLarge&) {
    refused = true;
  }
  FUZZ_CHECK(refused == (announced > limit || whole.size() > limit));
  FUZZ_CHECK(refused || read == whole);
  return 0;
}
