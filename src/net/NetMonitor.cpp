// The monitor's socket side: the rtnetlink socket, its reads and the dump requests; the table
// and the parsing are in RtnlTable.
#include "net/NetMonitor.h"

#include <linux/if_link.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>

#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/write.hpp>

#include "base/utfconv.h"
#include "core/Environment.h"
#include "net/RtnlTable.h"

namespace Network {

namespace {

constexpr unsigned int kCapabilities = 31;
constexpr std::size_t kReadBufferSize = 16384;
// Joined at bind, these groups make the kernel send link and IPv4/IPv6 address changes unasked.
constexpr std::uint32_t kGroups = RTMGRP_LINK | RTMGRP_NOTIFY | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;

// Call it right after the failing system call, while errno still belongs to that call.
std::string ErrnoText() { return std::strerror(errno); }

}  // namespace

// Owns the netlink socket, the read buffer and the table. Kernel messages go from _handleRead into
// the table, and the table asks for dumps back through _sendDumpRequest.
class NetMonitor::Impl {
 public:
  // A dump request of every link or every address, without statistics blocks.
  struct RtnlRequest {
    // The members are sent as they lie in memory, so they must have no gaps: 16 + 16 + 4 + 4 bytes
    // make the 40 asserted below.
    nlmsghdr header;
    ifinfomsg body;
    rtattr extMaskAttr;
    std::uint32_t extMask;
  };
  static_assert(sizeof(RtnlRequest) == 40);

  using Descriptor = boost::asio::posix::stream_descriptor;

  Impl(NetMonitor& monitor, boost::asio::io_context& context, std::shared_ptr<IDebugLog> log)
      : _monitor(monitor),
        _log(log, L"NetMonitor: ", log && log->GetLogLevel() > 3 && log->IsLogEnabled(L"NetMonitor")),
        _socket(std::make_shared<Descriptor>(context)),
        _table(_monitor, _log, [this](std::uint16_t type) { _sendDumpRequest(type); }) {
    // The order matters: the sequence number and port id go into each request header, so both are
    // set before StartEnumeration. The socket has also joined its groups by then, so a change made
    // during the dump is still announced.
    _table.SetSeq(static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    _initSocket();
    _doAsyncRead();
    _table.StartEnumeration();
  }

  ~Impl() {
    // The wait handler holds its own reference to the descriptor, so it can still see that it is
    // closed after this object is gone.
    boost::system::error_code ignored;
    _socket->close(ignored);  // a pending read ends as aborted
  }

  unsigned int GetCapabilities() const { return kCapabilities; }
  std::shared_ptr<NetInterface> GetNetworkInterface(const std::string& name) const { return _table.Find(name); }
  std::vector<std::shared_ptr<NetInterface>> ListNetworkInterfaces() const { return _table.List(); }

 private:
  void _initSocket() {
    _log(4, L"is creating netlink socket");
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd == -1) throw Error("Cannot create netlink socket (" + ErrnoText() + ")");
    try {
      // Until this succeeds the descriptor number belongs to this function and must be closed by
      // hand. Afterwards _socket owns it, so the later throws need no cleanup.
      _socket->assign(fd);
    } catch (...) {
      ::close(fd);
      throw;
    }
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_pid = 0;  // the kernel chooses the port id
    address.nl_groups = kGroups;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
      throw Error("Cannot bind netlink socket (" + ErrnoText() + ")");
    socklen_t length = sizeof address;
    // Reads back the port id the kernel picked at bind, which the request headers need.
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      throw Error("Cannot obtain netlink socket address (" + ErrnoText() + ")");
    if (length != sizeof address) throw Error("Wrong address length (" + std::to_string(length) + ")");
    if (address.nl_family != AF_NETLINK)
      throw Error("Wrong address family (" + std::to_string(address.nl_family) + ")");
    _table.SetPid(address.nl_pid);
    _log(4, L"Our PID is " + std::to_wstring(address.nl_pid));
  }

  // One wait for the socket to become readable at a time; the handler keeps the socket object.
  void _doAsyncRead() {
    // Waits for readiness instead of reading through asio, because recvmsg also delivers the
    // sender's address that _handleRead checks.
    _socket->async_wait(Descriptor::wait_read,
                        [this, socket = _socket, log = _log](const boost::system::error_code& error) {
                          // Checked before the Impl is touched: a closed socket means it is gone.
                          if (!socket->is_open() || error == boost::asio::error::operation_aborted) {
                            log(0, L"Socket closed or operation aborted");
                            return;
                          }
                          _handleRead(error, socket);
                        });
  }

  // Takes one datagram per wakeup; if more are queued, the next wait completes at once.
  void _handleRead(const boost::system::error_code& error, const std::shared_ptr<Descriptor>& socket) {
    if (error) _readFailed(error.message());
    sockaddr_nl source{};
    iovec io{_readBuffer.data(), _readBuffer.size()};
    msghdr message{};
    message.msg_name = &source;
    message.msg_namelen = sizeof source;
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    const ssize_t n = ::recvmsg(socket->native_handle(), &message, MSG_DONTWAIT);
    if (n < 0) {
      // These errors only mean that nothing was read this time, so the wait is simply renewed.
      // Others end the monitor's reading with an exception.
      if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) _readFailed(ErrnoText());
    } else if (message.msg_namelen != sizeof source || source.nl_family != AF_NETLINK || source.nl_pid != 0) {
      // Only the kernel speaks for the interfaces; another process may send to our port too.
      _log.Always(2, L"message from netlink port " + std::to_wstring(source.nl_pid) + L" ignored");
    } else {
      // Callbacks raised from here run before _doAsyncRead below uses the object again, which is
      // why they must not destroy the monitor.
      _table.OnRead(_readBuffer.data(), static_cast<std::size_t>(n));
    }
    _doAsyncRead();
  }

  // The exception leaves the completion handler and so comes out of the io_context's run. No new
  // wait is started, so reading stops for good.
  [[noreturn]] void _readFailed(const std::string& what) {
    const std::string text = "Netlink socket read failed (" + what + ")";
    _log(0, text::UTF8_UTF16(text));
    throw Error(text);
  }

  void _sendDumpRequest(std::uint16_t type) {
    // Shared with the completion handler, because the bytes must outlive this function until the
    // asynchronous write ends.
    auto request = std::make_shared<RtnlRequest>();
    // Zeroing also leaves the family in the body as AF_UNSPEC, so the dump is not limited to one
    // address family.
    std::memset(request.get(), 0, sizeof(RtnlRequest));
    request->header.nlmsg_len = sizeof(RtnlRequest);
    request->header.nlmsg_type = type;
    // NLM_F_ROOT and NLM_F_MATCH together are NLM_F_DUMP: the kernel returns the whole table, not
    // a single entry.
    request->header.nlmsg_flags = NLM_F_REQUEST | NLM_F_ROOT | NLM_F_MATCH;
    request->header.nlmsg_seq = _table.NextSeq();
    request->header.nlmsg_pid = _table.Pid();
    // The length includes the attribute's own header: 4 bytes plus 4 of payload make 8.
    request->extMaskAttr.rta_len = RTA_LENGTH(sizeof(std::uint32_t));
    request->extMaskAttr.rta_type = IFLA_EXT_MASK;
    request->extMask = RTEXT_FILTER_SKIP_STATS;
    // The handler captures only the request, so it may run after the Impl is gone. An abort is the
    // normal result of closing; another error is thrown out of the context's run.
    boost::asio::async_write(*_socket, boost::asio::buffer(request.get(), sizeof(RtnlRequest)),
                             [request](const boost::system::error_code& error, std::size_t) {
                               if (error && error != boost::asio::error::operation_aborted)
                                 throw Error("Failed to send netlink request (" + error.message() + ")");
                             });
  }

  NetMonitor& _monitor;
  PrefixedLog _log;
  std::shared_ptr<Descriptor> _socket;
  // Aligned so that netlink headers can be laid over the bytes.
  alignas(8) std::array<std::uint8_t, kReadBufferSize> _readBuffer{};
  // Declared last because it is built from _monitor and _log; it is therefore also destroyed
  // before them.
  detail::RtnlTable _table;
};

NetMonitor::NetMonitor(boost::asio::io_context& context) : _log(Environment()->DebugLog()) {
  // Asked so that the log lists the stream; the monitor's own lines go to "NetMonitor".
  if (_log && _log->GetLogLevel() > 3) (void)_log->IsLogEnabled(L"NetworkMonitor");
  _impl = std::make_unique<Impl>(*this, context, _log);
}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
NetMonitor::~NetMonitor() = default;

unsigned int NetMonitor::GetCapabilities() const { return _impl->GetCapabilities(); }

std::shared_ptr<NetInterface> NetMonitor::GetNetworkInterface(const std::string& name) const {
  return _impl->GetNetworkInterface(name);
}

std::vector<std::shared_ptr<NetInterface>> NetMonitor::ListNetworkInterfaces() const {
  return _impl->ListNetworkInterfaces();
}

}  // namespace Network
