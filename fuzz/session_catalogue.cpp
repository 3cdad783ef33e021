// Fuzz target of the session catalogue: the input is taken as one JSON text and read, through
// the session factory, as a message of every name the factory creates; nothing may escape a read,
// what reads must write, and after one pass writing and reading again changes nothing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "base/json/JsonValue.h"
#include "session/JsonMsgFactory.h"

namespace {

const wchar_t* const kNames[] = {
    L"btn",
    L"intercom-gui-action",
    L"intercom-gui-actions",
    L"led",
    L"partner-info-list",
    L"screen",
    L"audio-connect",
    L"audio-login",
    L"bootloader",
    L"reset",
    L"rest-notifications-ready",
    L"statistics",
    L"vu-login",
    L"connections_state",
    L"server_mode",
    L"dect-abonent-own-name",
    L"dect-abonent-roaming-parameters",
    L"dect-partner-info-list",
    L"dect-registration-mode-change",
    L"dect-unit-call-state",
    L"dect-unit-presence",
    L"dect-unregistration",
    L"req-trunk-config",
    L"req-trunk-prx-connections",
    L"trunk-config",
    L"trunk-prx-connections",
    L"trunk-prx-connections-update",
    L"connect",
    L"intercom-device-settings",
    L"login",
    L"set-rtp-endpoint",
    L"setup",
    L"user-authorization",
    L"commutator-action",
    L"conversations-list",
    L"conversations-list-update",
    L"create-icom-connection",
    L"off-partner-request",
    L"off-partners-request",
    L"remove-icom-connection",
    L"req-conversations-list",
    L"abonent-sip-session-info",
    L"aggr-partner-info-list",
    L"delete-all-registration",
    L"delete-registration-by-id",
    L"make-sip-call",
    L"req-abonent-sip-session-info",
    L"req-aggr-partner-info-list",
    L"req-make-sip-call",
    L"req-hangup-sip-calls",
    L"send-dtmf-req",
    L"hangup-sip-calls",
    L"sip-ari-connection",
    L"sip-assistant-call",
    L"sip-error",
    L"sip-hybrid-on-air-state",
    L"sip-session-info-list",
    L"sip-status-list",
};

// The text a fresh message of `name` writes after reading `value`; empty when it does not read.
std::wstring ReadWrite(const std::wstring& name, const JSON::Value& value) {
  std::unique_ptr<Network::JsonMsg> msg(Network::Tolvane::_globalJsonMsgFactory.CreateJsonMsg(name));
  FUZZ_CHECK(msg != nullptr);
  if (!msg->Deserialize(value).Silent().IsOk()) return {};
  JSON::Value out;
  FUZZ_CHECK(msg->Serialize(out).Silent().IsOk());
  (void)msg->ToString();
  return out.GetString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  JSON::Value value;
  if (!JSON::Value::Parse(std::string(reinterpret_cast<const char*>(data), size), value)) return 0;
  for (const wchar_t* name : kNames) {
    const std::wstring first = ReadWrite(name, value);
    if (first.empty()) continue;
    JSON::Value again;
    FUZZ_CHECK(JSON::Value::Parse(first, again));
    const std::wstring second = ReadWrite(name, again);
    FUZZ_CHECK(!second.empty());
    JSON::Value third;
    FUZZ_CHECK(JSON::Value::Parse(second, third));
    FUZZ_CHECK(ReadWrite(name, third) == second);
  }
  if (auto msg = Network::JsonMsg::Create(value, &Network::Tolvane::_globalJsonMsgFactory, nullptr))
    (void)msg->ToString();
  return 0;
}
