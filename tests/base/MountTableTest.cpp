#include "base/ProcMounts.h"

#include "base/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

const char* const kMounts =
    "sysfs /sys sysfs rw,nosuid 0 0\n"
    "/dev/sda1 / ext4 rw,relatime 0 0\n"
    "//srv/share /mnt/s cifs rw 0 0\n"
    "//srv/a /mnt/a cifs rw 0 0\n"
    "//srv/a/b /mnt/ab cifs rw 0 0\n"
    "//SRV/Upper /mnt/up cifs rw 0 0\n"
    "//srv/spaced /mnt/my\\040share cifs rw 0 0\n"
    "//srv/short /mnt/short\n"  // one blank only: skipped
    "//srv/dup /mnt/first cifs rw 0 0\n"
    "//srv/dup /mnt/second cifs rw 0 0\n";

std::string Local(const fs::IProcMounts& table, std::string path) { return table.GetLocalPath(path); }

}  // namespace

TEST(MountTable, RewritesSharePaths) {
  std::istringstream in(kMounts);
  const fs::ProcMounts table(in);
  ASSERT_TRUE(table.MountsExists());

  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"//srv/share/a/b.txt", "/mnt/s/a/b.txt"},
      {"//srv/share/", "/mnt/s/"},
      {"//srv/share", "//srv/share"},  // the share itself ends before no slash
      {"//srv/other/x", "//srv/other/x"},
      {"//srv/a/b/c", "/mnt/ab/c"},  // longest known prefix wins
      {"//srv/a/c", "/mnt/a/c"},
      {"\\\\srv\\share\\d\\..\\e", "/mnt/s/e"},  // normalised first
      {"//SRV/Share/Keep/Case", "/mnt/s/Keep/Case"},
      {"//srv/upper/x", "/mnt/up/x"},         // share names from the list compare case-blind too
      {"//srv/spaced/f", "/mnt/my share/f"},  // escapes of the list are decoded
      {"//srv/dup/f", "/mnt/second/f"},       // a later line replaces the mount point
      {"//srv/short/f", "//srv/short/f"},
      {"/local/./path", "/local/path"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Local(table, c.in), c.out) << c.in;
}

TEST(MountTable, NoSharesOrNoList) {
  std::istringstream local("proc /proc proc rw 0 0\n/dev/sda1 / ext4 rw 0 0\n");
  const fs::ProcMounts table(local);
  EXPECT_FALSE(table.MountsExists());
  EXPECT_EQ(Local(table, "//srv/share/a/../b"), "//srv/share/b");

  test::TempDir dir;
  ASSERT_TRUE(dir.ok());
  EXPECT_FALSE(fs::ProcMounts(dir / "missing").MountsExists());
  test::WriteFile(dir / "mounts", "//nas/music /media/music cifs rw 0 0\n");
  const fs::ProcMounts fromFile(dir / "mounts");
  EXPECT_EQ(Local(fromFile, "//nas/music/a.mp3"), "/media/music/a.mp3");
}

TEST(MountTable, ProcessWideTableIsSharedByAccessors) {
  fs::ProcMountsPtr first;
  const fs::IProcMounts* table = first.operator->();
  ASSERT_NE(table, nullptr);
  {
    fs::ProcMountsPtr second(first);
    EXPECT_EQ(second.operator->(), table);
  }
  // The static accessor keeps the table alive after local accessors are gone.
  EXPECT_EQ(fs::obj_ptr.load(), table);
  std::string path = "/a/./b";
  EXPECT_EQ(first->GetLocalPath(path), "/a/b");
}
