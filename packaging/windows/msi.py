#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows Installer package (MSI) of the program's folder, made with wixl.

    packaging/windows/msi.py FOLDER VERSION ICON OUT.msi
    packaging/windows/msi.py --product-code VERSION     prints that version's product code
    packaging/windows/msi.py --upgrade-code             prints the code all versions share
    packaging/windows/msi.py --nsis-names OUT.nsh       writes the NSIS installer's names

FOLDER is the program's folder as the installers install it. The package installs it per
machine, into Program Files\\Colour Sequence (or the folder given as INSTALLDIR=), with a
Start-menu folder of three shortcuts and an entry in "Apps and features". A newer version
replaces an older one (a major upgrade); an older one is refused.

wixl alone gives neither the Bulgarian texts nor the same bytes twice, so this script
- writes the WiX source itself, with ids and GUIDs derived from the files' paths, never
  random ones;
- sets the database's code page to 1251 afterwards and writes the Bulgarian strings again
  (wixl leaves them empty, as it converts them to a code page it never sets);
- rewrites the summary stream, in which wixl puts a random package code, the time of the
  build and an English template, with values that follow from the inputs.
"""

import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import uuid
from xml.sax.saxutils import quoteattr

import olefile

# The one code every version shares, so that Windows Installer sees them as one product.
# Never change it: a package with another UpgradeCode installs beside the old one.
UPGRADE_CODE = uuid.UUID("0afec396-0240-448d-ab2f-f19dd74e5bcb")

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from names import FILE as NAMES_FILE, following, names  # noqa: E402

NAMES = names()
NAME = NAMES["NAME_BG"]
PUBLISHER = "The Colour Sequence developers"
# Where the chosen folder is kept, so that upgrades and the uninstall find it again.
REGISTRY_KEY = r"Software\Colour Sequence"
# Each entry names the program: it stands alone in Start's search and "Recently added".
# The NSIS installer's entries are the same (nsis_names() gives it them).
DESCRIPTION = NAMES["SUMMARY_BG"]
SHORTCUTS = [
    ("s_program", NAME, "", DESCRIPTION),
    ("s_full_screen", following(NAME, NAMES["FULL_SCREEN_BG"]), NAMES["FULL_SCREEN_OPTION"],
     NAMES["FULL_SCREEN_ABOUT_BG"]),
    ("s_symbols", following(NAME, NAMES["SYMBOLS_BG"]), NAMES["SYMBOLS_OPTION"],
     NAMES["SYMBOLS_ABOUT_BG"]),
]
DOWNGRADE = f"Вече е инсталирана по-нова версия на „{NAME}“."
# The NSIS installer's entry for all users: both install into one folder, and removing
# either would delete the other's files, so a second install for all users is refused.
NSIS_UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\ColourSequence"
NSIS_CONDITION = "Installed OR NOT NSIS_ALLUSERS_DIR"
NSIS_INSTALLED = (f"Програмата „{NAME}“ вече е инсталирана за всички потребители на този "
                  "компютър с инсталатора setup.exe, в папката [NSIS_ALLUSERS_DIR]. Премахнете "
                  "я първо от „Приложения и функции“.")
MENU_FOLDER = "COLOURSQ|" + NAME
# Bulgarian (1026), in its ANSI code page.
LANGUAGE = 1026
CODEPAGE = 1251


def guid(kind, name):
    return str(uuid.uuid5(UPGRADE_CODE, f"{kind} {name}")).upper()


def ident(prefix, path):
    """An MSI identifier for a path: letters, digits, dots and underscores, at most 72."""
    text = "".join(c if c.isalnum() and c.isascii() else "_" for c in path)
    if len(prefix) + len(text) > 60:
        text = text[:40] + "_" + hashlib.sha256(path.encode()).hexdigest()[:12]
    return prefix + text


def tree(folder, rel, indent, components):
    """The Directory, Component and File elements of FOLDER/rel, in a fixed order."""
    lines = []
    here = os.path.join(folder, rel)
    for entry in sorted(os.listdir(here)):
        path = os.path.join(rel, entry) if rel else entry
        full = os.path.join(folder, path)
        if os.path.isdir(full):
            lines.append(f'{indent}<Directory Id="{ident("d_", path)}" Name={quoteattr(entry)}>')
            lines += tree(folder, path, indent + "  ", components)
            lines.append(f"{indent}</Directory>")
        else:
            component = ident("c_", path)
            components.append(component)
            lines.append(f'{indent}<Component Id="{component}" Guid="{guid("component", path)}" '
                         'Win64="yes">')
            lines.append(f'{indent}  <File Id="{ident("f_", path)}" Name={quoteattr(entry)} '
                         f'Source={quoteattr("files/" + path)} KeyPath="yes"/>')
            lines.append(f"{indent}</Component>")
    return lines


def wxs(folder, version, package_code):
    components = []
    files = tree(folder, "", " " * 10, components)
    # Two paths that come to the same id would make one component of two files.
    if len(set(components)) != len(components):
        sys.exit("windows-msi: two files of the folder have the same id")
    shortcuts = "\n".join(
        f'          <Shortcut Id="{sid}" Name={quoteattr(name)} Description={quoteattr(text)} '
        f'Target="[INSTALLDIR]{NAMES["PROGRAM"]}.exe" Arguments={quoteattr(arguments)} '
        f'WorkingDirectory="INSTALLDIR" Icon="colour_sequence.ico" IconIndex="0"/>'
        for sid, name, arguments, text in SHORTCUTS)
    refs = "\n".join(f'      <ComponentRef Id="{c}"/>'
                     for c in components + ["c_installdir", "c_shortcuts"])
    homepage = os.environ.get("COLOUR_SEQUENCE_HOMEPAGE", "")
    help_link = (f'    <Property Id="ARPHELPLINK" Value={quoteattr(homepage)}/>'
                 if homepage else "")
    return f"""<?xml version="1.0" encoding="utf-8"?>
<!-- Made by packaging/windows/msi.py. -->
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
  <Product Id="{product_code(version)[1:-1]}" Name={quoteattr(NAME)} Language="{LANGUAGE}"
           Codepage="{CODEPAGE}" Version="{version}" Manufacturer={quoteattr(PUBLISHER)}
           UpgradeCode="{str(UPGRADE_CODE).upper()}">
    <Package Id="{package_code}" InstallerVersion="500" Compressed="yes"
             InstallScope="perMachine" Platform="x64" Languages="{LANGUAGE}"
             SummaryCodepage="{CODEPAGE}" Manufacturer={quoteattr(PUBLISHER)}
             Description={quoteattr(NAME)}/>
    <MajorUpgrade DowngradeErrorMessage={quoteattr(DOWNGRADE)}/>
    <Media Id="1" Cabinet="program.cab" EmbedCab="yes"/>
    <Icon Id="colour_sequence.ico" SourceFile="colour-sequence.ico"/>
    <Property Id="ARPPRODUCTICON" Value="colour_sequence.ico"/>
    <Property Id="ARPNOMODIFY" Value="1"/>
    <Property Id="ARPCOMMENTS" Value={quoteattr(DESCRIPTION)}/>
{help_link}
    <Property Id="NSIS_ALLUSERS_DIR">
      <RegistrySearch Id="rs_nsis" Root="HKLM" Key={quoteattr(NSIS_UNINSTALL_KEY)}
                      Name="InstallLocation" Type="raw" Win64="yes"/>
    </Property>
    <Condition Message={quoteattr(NSIS_INSTALLED)}>{NSIS_CONDITION}</Condition>

    <!-- The folder of an earlier install, unless INSTALLDIR= is given now. -->
    <Property Id="INSTALLDIR">
      <RegistrySearch Id="rs_installdir" Root="HKLM" Key={quoteattr(REGISTRY_KEY)}
                      Name="InstallDir" Type="raw" Win64="yes"/>
    </Property>
    <CustomAction Id="ca_save_installdir" Property="CMDLINE_INSTALLDIR" Value="[INSTALLDIR]"/>
    <CustomAction Id="ca_restore_installdir" Property="INSTALLDIR" Value="[CMDLINE_INSTALLDIR]"/>
    <!-- The folder, as "Apps and features" gives it (InstallLocation). -->
    <CustomAction Id="ca_arp_location" Property="ARPINSTALLLOCATION" Value="[INSTALLDIR]"/>
    <InstallUISequence>
      <Custom Action="ca_save_installdir" Sequence="49">INSTALLDIR</Custom>
      <Custom Action="ca_restore_installdir" Sequence="51">CMDLINE_INSTALLDIR</Custom>
    </InstallUISequence>
    <InstallExecuteSequence>
      <Custom Action="ca_save_installdir" Sequence="49">INSTALLDIR</Custom>
      <Custom Action="ca_restore_installdir" Sequence="51">CMDLINE_INSTALLDIR</Custom>
      <Custom Action="ca_arp_location" Sequence="1001">NOT Installed</Custom>
    </InstallExecuteSequence>

    <Directory Id="TARGETDIR" Name="SourceDir">
      <Directory Id="ProgramFiles64Folder">
        <Directory Id="INSTALLDIR" Name="Colour Sequence">
          <Component Id="c_installdir" Guid="{guid('component', 'installdir')}" Win64="yes">
            <RegistryValue Root="HKLM" Key={quoteattr(REGISTRY_KEY)} Name="InstallDir"
                           Type="string" Value="[INSTALLDIR]" KeyPath="yes"/>
          </Component>
{chr(10).join(files)}
        </Directory>
      </Directory>
      <Directory Id="ProgramMenuFolder">
        <Directory Id="ProgramMenuDir" Name="Colour Sequence">
          <Component Id="c_shortcuts" Guid="{guid('component', 'shortcuts')}" Win64="yes">
{shortcuts}
            <RemoveFolder Id="rm_menu" On="uninstall"/>
            <RegistryValue Root="HKLM" Key={quoteattr(REGISTRY_KEY)} Name="Shortcuts"
                           Type="integer" Value="1" KeyPath="yes"/>
          </Component>
        </Directory>
      </Directory>
    </Directory>

    <Feature Id="Program" Level="1">
{refs}
    </Feature>
  </Product>
</Wix>
"""


def run(*command, cwd=None):
    result = subprocess.run(command, cwd=cwd, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"windows-msi: {' '.join(command)} failed:\n{result.stdout}{result.stderr}")
    return result.stdout


def strings(msi):
    """Writes the Bulgarian strings again, now that the database has a code page, and
    the properties that wixl cannot be told."""
    def sql(text):
        return "'" + text.replace("'", "''") + "'"

    queries = [f"UPDATE Property SET Value={sql(NAME)} WHERE Property='ProductName'",
               f"UPDATE Directory SET DefaultDir={sql(MENU_FOLDER)} "
               "WHERE Directory='ProgramMenuDir'",
               f"UPDATE LaunchCondition SET Description={sql(DOWNGRADE)} "
               "WHERE Condition='NOT WIX_DOWNGRADE_DETECTED'",
               f"UPDATE LaunchCondition SET Description={sql(NSIS_INSTALLED)} "
               f"WHERE Condition={sql(NSIS_CONDITION)}",
               f"UPDATE Property SET Value={sql(DESCRIPTION)} WHERE Property='ARPCOMMENTS'",
               # The folder reaches the part of the install that runs as the system, as
               # well as the upgrade's, from the command line or from the search.
               "UPDATE Property SET Value='CMDLINE_INSTALLDIR;INSTALLDIR;"
               "WIX_DOWNGRADE_DETECTED;WIX_UPGRADE_DETECTED' "
               "WHERE Property='SecureCustomProperties'",
               # The older version goes first, whole, before the new one's files are
               # copied: wixl puts it after InstallFinalize whatever Schedule says.
               "UPDATE InstallExecuteSequence SET Sequence=1401 "
               "WHERE Action='RemoveExistingProducts'",
               # Plain "set a property" actions; wixl adds the flag that hides their values
               # from the log.
               "UPDATE CustomAction SET Type=51 WHERE Type=2099"]
    for sid, name, _, text in SHORTCUTS:
        short = sid.replace("s_", "").replace("_", "")[:8].upper()
        queries.append(f"UPDATE Shortcut SET Name={sql(short + '|' + name)}, "
                       f"Description={sql(text)} WHERE Shortcut='{sid}'")
    for query in queries:
        run("msibuild", msi, "-q", query)
    # Each string is where Windows Installer will read it.
    tables = {t: run("msiinfo", "export", msi, t)
              for t in ("Property", "Directory", "LaunchCondition", "Shortcut")}
    expected = [("Property", NAME), ("Property", DESCRIPTION), ("Directory", MENU_FOLDER),
                ("LaunchCondition", DOWNGRADE), ("LaunchCondition", NSIS_INSTALLED)]
    expected += [("Shortcut", s[1]) for s in SHORTCUTS] + [("Shortcut", s[3]) for s in SHORTCUTS]
    for table, text in expected:
        if text not in tables[table]:
            sys.exit(f"windows-msi: the {table} table lacks {text!r}")


def table(msi, name):
    """The rows of a table as dictionaries of its columns' values."""
    lines = run("msiinfo", "export", msi, name).replace("\r\n", "\n").split("\n")
    columns = lines[0].split("\t")
    return [dict(zip(columns, line.split("\t"))) for line in lines[3:] if line]


def check_tables(msi):
    """The rules that Windows Installer's validators (the ICEs, which Debian lacks) apply to
    a per-machine package's key paths and shortcuts, checked on the package as built."""
    faults = []
    components = {c["Component"]: c for c in table(msi, "Component")}
    registry = {r["Registry"]: r for r in table(msi, "Registry")}
    directories = {d["Directory"]: d for d in table(msi, "Directory")}
    removed = {r["DirProperty"] for r in table(msi, "RemoveFile") if not r["FileName"]}
    properties = {p["Property"]: p["Value"] for p in table(msi, "Property")}
    if properties.get("ALLUSERS") != "1":
        faults.append("the package is not per machine (ALLUSERS=1)")
    for name, component in components.items():
        # ICE18 and the like: every component has a key path.
        if not component["KeyPath"]:
            faults.append(f"{name} has no key path")
            continue
        # A key path in the registry is per machine here (ICE57: a per-machine package
        # keeps no per-user data; ICE38's HKCU rule is for per-user folders).
        if int(component["Attributes"]) & 4:
            root = registry[component["KeyPath"]]["Root"]
            if root != "2":
                faults.append(f"{name}'s key path is in root {root}, not HKLM (2)")
    for row in registry.values():
        if row["Root"] == "1":
            faults.append(f"{row['Registry']} writes HKCU in a per-machine package (ICE57)")
    for shortcut in table(msi, "Shortcut"):
        component = components[shortcut["Component_"]]
        # ICE43: a component with a shortcut that is not advertised has a registry key path.
        if not int(component["Attributes"]) & 4:
            faults.append(f"{shortcut['Shortcut']}'s component has a file for its key path")
        # ICE64: each folder the package makes in the Start menu is removed again.
        folder = shortcut["Directory_"]
        while folder and folder != "ProgramMenuFolder":
            if folder not in removed:
                faults.append(f"the Start-menu folder {folder} is not removed (ICE64)")
            folder = directories[folder]["Directory_Parent"]
    if faults:
        sys.exit("windows-msi: the tables break validators' rules:\n  " + "\n  ".join(faults))


def filetime(epoch):
    return (int(epoch) + 11644473600) * 10_000_000


def summary(msi, package_code, epoch):
    """Sets the summary's package code, template and times, each at its own length."""
    ole = olefile.OleFileIO(msi, write_mode=True)
    name = "\x05SummaryInformation"
    data = bytearray(ole.openstream(name).read())
    section = int.from_bytes(data[44:48], "little")
    count = int.from_bytes(data[section + 4:section + 8], "little")
    values = {
        # PID_TEMPLATE: the platform and the package's language.
        7: f"x64;{LANGUAGE}".encode("ascii"),
        # PID_REVNUMBER: the package code.
        9: ("{" + package_code + "}").encode("ascii"),
        # PID_CREATE_DTM and PID_LASTSAVE_DTM.
        12: filetime(epoch).to_bytes(8, "little"),
        13: filetime(epoch).to_bytes(8, "little"),
    }
    done = set()
    for i in range(count):
        entry = section + 8 + 8 * i
        pid = int.from_bytes(data[entry:entry + 4], "little")
        at = section + int.from_bytes(data[entry + 4:entry + 8], "little")
        kind = int.from_bytes(data[at:at + 4], "little")
        if pid not in values:
            continue
        value = values[pid]
        if kind == 30:  # VT_LPSTR: a length with its NUL, the text, the NUL
            length = int.from_bytes(data[at + 4:at + 8], "little")
            if length != len(value) + 1:
                sys.exit(f"windows-msi: summary property {pid} is {length - 1} long, "
                         f"not {len(value)}")
            data[at + 8:at + 8 + len(value)] = value
        elif kind == 64:  # VT_FILETIME
            data[at + 4:at + 12] = value
        else:
            sys.exit(f"windows-msi: summary property {pid} has type {kind}")
        done.add(pid)
    if done != set(values):
        sys.exit(f"windows-msi: the summary lacks properties {sorted(set(values) - done)}")
    ole.write_stream(name, bytes(data))
    ole.close()


def nsis_names():
    """The NSIS installer's names of the program and its entries, as !define lines: the same
    as this package's."""
    def quoted(text):
        return '"' + text.replace("$", "$$").replace('"', '$\\"') + '"'
    defines = {"PROGRAM": NAMES["PROGRAM"], "NAME": NAME, "DESCRIPTION": DESCRIPTION}
    for key in ("FULL_SCREEN", "SYMBOLS"):
        defines[key] = following(NAME, NAMES[key + "_BG"])
        defines[key + "_OPTION"] = NAMES[key + "_OPTION"]
        defines[key + "_DESCRIPTION"] = NAMES[key + "_ABOUT_BG"]
    lines = ["; Made by packaging/windows/msi.py from packaging/names.txt."]
    lines += [f"!define {key} {quoted(value)}" for key, value in defines.items()]
    return "\n".join(lines) + "\n"


def product_code(version):
    return "{" + guid("product", version) + "}"


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--product-code":
        print(product_code(sys.argv[2]))
        return
    if len(sys.argv) == 2 and sys.argv[1] == "--upgrade-code":
        print("{" + str(UPGRADE_CODE).upper() + "}")
        return
    if len(sys.argv) == 3 and sys.argv[1] == "--nsis-names":
        with open(sys.argv[2], "w", encoding="utf-8") as f:
            f.write(nsis_names())
        return
    if len(sys.argv) != 5:
        sys.exit(f"usage: {sys.argv[0]} FOLDER VERSION ICON OUT.msi")
    folder, version, icon, out = sys.argv[1:]
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if not epoch:
        sys.exit("windows-msi: SOURCE_DATE_EPOCH must be set")
    # The package code differs whenever the package does: it follows from what goes in.
    digest = hashlib.sha256(f"{version} {epoch}".encode())
    for root, dirs, names in sorted(os.walk(folder)):
        dirs.sort()
        for entry in sorted(names):
            path = os.path.join(root, entry)
            digest.update(os.path.relpath(path, folder).encode() + b"\0")
            with open(path, "rb") as f:
                digest.update(hashlib.sha256(f.read()).digest())
    with open(icon, "rb") as f:
        digest.update(f.read())
    digest.update(os.environ.get("COLOUR_SEQUENCE_HOMEPAGE", "").encode())
    for source in (__file__, NAMES_FILE):
        with open(source, "rb") as f:
            digest.update(f.read())
    package_code = guid("package", digest.hexdigest())

    with tempfile.TemporaryDirectory() as work:
        # wixl takes only relative source paths.
        shutil.copytree(folder, os.path.join(work, "files"))
        shutil.copy(icon, os.path.join(work, "colour-sequence.ico"))
        source = wxs(os.path.join(work, "files"), version, package_code)
        with open(os.path.join(work, "colour-sequence.wxs"), "w", encoding="utf-8") as f:
            f.write(source)
        msi = os.path.join(work, "package.msi")
        run("wixl", "--arch", "x64", "--output", "package.msi", "colour-sequence.wxs", cwd=work)
        with open(os.path.join(work, "_ForceCodepage.idt"), "wb") as f:
            f.write(f"\r\n\r\n{CODEPAGE}\t_ForceCodepage\r\n".encode("ascii"))
        run("msibuild", msi, "-i", os.path.join(work, "_ForceCodepage.idt"))
        strings(msi)
        check_tables(msi)
        summary(msi, package_code, epoch)
        shutil.copy(msi, out)
        if os.environ.get("COLOUR_SEQUENCE_KEEP_WXS"):
            shutil.copy(os.path.join(work, "colour-sequence.wxs"), out + ".wxs")


if __name__ == "__main__":
    main()
