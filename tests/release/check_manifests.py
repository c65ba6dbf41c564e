# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the winget and Scoop manifests of a release against what each
format requires (winget's manifest schemas 1.6.0, Scoop's app manifest) and
against the files they name:

    check_manifests.py DIST VERSION PRODUCT_CODE

winget: the version, installer and locale manifests of one package version,
each with its format's required fields, patterns and manifest type; the
installer a per-user nullsoft one with its silent switches, the product code
the installer's uninstall entry (PRODUCT_CODE), the URL one of the release's
and the SHA256 the installer's in DIST. Scoop: the version, the zip's URL and
SHA256, extract_dir the zip's folder, bin and the shortcut programs in it,
the img folder persisted, and an update check whose URL follows $version.
"""
import hashlib
import json
import re
import sys
import zipfile
from pathlib import Path

import yaml

dist, version, product_code = Path(sys.argv[1]), sys.argv[2], sys.argv[3]
problems = []


def problem(text):
    problems.append(text)


def sha256(path):
    return hashlib.sha256(path.read_bytes()).hexdigest()


# What winget's 1.6.0 schemas require of each manifest type, and the patterns
# of the fields every one holds.
REQUIRED = {
    "version": ["PackageIdentifier", "PackageVersion", "DefaultLocale", "ManifestType", "ManifestVersion"],
    "installer": ["PackageIdentifier", "PackageVersion", "Installers", "ManifestType", "ManifestVersion"],
    "defaultLocale": ["PackageIdentifier", "PackageVersion", "PackageLocale", "Publisher", "PackageName",
                      "License", "ShortDescription", "ManifestType", "ManifestVersion"],
    "locale": ["PackageIdentifier", "PackageVersion", "PackageLocale", "ManifestType", "ManifestVersion"],
}
INSTALLER_REQUIRED = ["Architecture", "InstallerUrl", "InstallerSha256"]
IDENTIFIER = re.compile(r'^[^.\s\\/:*?"<>|\x01-\x1f]{1,32}(\.[^.\s\\/:*?"<>|\x01-\x1f]{1,32}){1,7}$')
PACKAGE_VERSION = re.compile(r'^[^\\/:*?"<>|\x01-\x1f]+$')
LOCALE = re.compile(r"^([a-zA-Z]{2,3}|[iI]-[a-zA-Z]+|[xX]-[a-zA-Z]{1,8})(-[a-zA-Z]{1,8})*$")

setup = dist / f"pennalo-{version}-setup.exe"
archive = dist / f"pennalo-{version}-windows-x86_64.zip"
for f in (setup, archive):
    if not f.is_file():
        problem(f"no {f.name} in {dist}")
if problems:
    sys.exit("\n".join(problems))

# winget
folder = dist / "winget/manifests/p/Pennalo/Pennalo" / version
manifests = {}
for path in sorted(folder.glob("*.yaml")):
    # Every value a string where the schema asks for one: YAML would read an
    # unquoted 1.10 as the number 1.1.
    data = yaml.safe_load(path.read_text(encoding="utf-8"))
    kind = data.get("ManifestType")
    if kind not in REQUIRED:
        problem(f"{path.name}: ManifestType {kind!r}")
        continue
    for field in REQUIRED[kind]:
        if field not in data or data[field] in (None, "", []):
            problem(f"{path.name}: no {field}, which a {kind} manifest requires")
    if data.get("ManifestVersion") != "1.6.0":
        problem(f"{path.name}: ManifestVersion {data.get('ManifestVersion')!r}, not 1.6.0")
    if not IDENTIFIER.match(str(data.get("PackageIdentifier", ""))):
        problem(f"{path.name}: PackageIdentifier {data.get('PackageIdentifier')!r} is not Publisher.Package")
    if data.get("PackageVersion") != version or not PACKAGE_VERSION.match(str(data.get("PackageVersion"))):
        problem(f"{path.name}: PackageVersion {data.get('PackageVersion')!r}, the release is {version}")
    for field in ("DefaultLocale", "PackageLocale"):
        if field in data and not LOCALE.match(str(data[field])):
            problem(f"{path.name}: {field} {data[field]!r} is not a locale")
    manifests.setdefault(kind, []).append((path, data))

for kind in ("version", "installer", "defaultLocale"):
    if len(manifests.get(kind, [])) != 1:
        problem(f"{len(manifests.get(kind, []))} {kind} manifests in {folder}, not one")
if problems:
    sys.exit("\n".join(problems))
identifiers = {data["PackageIdentifier"] for entries in manifests.values() for _, data in entries}
if len(identifiers) != 1:
    problem(f"the manifests name several packages: {sorted(identifiers)}")
identifier = identifiers.pop()
for path, data in (entry for entries in manifests.values() for entry in entries):
    if path.name != f"{identifier}.yaml" and not path.name.startswith(f"{identifier}."):
        problem(f"{path.name} is not named after {identifier}")
version_manifest = manifests["version"][0][1]
locales = [data["PackageLocale"] for _, data in manifests["defaultLocale"] + manifests.get("locale", [])]
if manifests["defaultLocale"][0][1]["PackageLocale"] != version_manifest["DefaultLocale"]:
    problem("the default locale manifest is not the version manifest's DefaultLocale")
if len(set(locales)) != len(locales):
    problem(f"a locale has two manifests: {locales}")

installer = manifests["installer"][0][1]
entries = installer["Installers"]
for entry in entries:
    merged = {**installer, **entry}
    for field in INSTALLER_REQUIRED:
        if not entry.get(field):
            problem(f"an installer has no {field}")
    if merged.get("InstallerType") != "nullsoft":
        problem(f"InstallerType {merged.get('InstallerType')!r}, the installer is NSIS (nullsoft)")
    if merged.get("Scope") != "user":
        problem(f"Scope {merged.get('Scope')!r}, the installer installs per user")
    switches = merged.get("InstallerSwitches") or {}
    for switch in ("Silent", "SilentWithProgress"):
        if switches.get(switch) != "/S":
            problem(f"InstallerSwitches {switch} is {switches.get(switch)!r}, NSIS's silent switch is /S")
    if merged.get("ProductCode") != product_code:
        problem(f"ProductCode {merged.get('ProductCode')!r}, the installer's uninstall entry is {product_code!r}")
    for apps in merged.get("AppsAndFeaturesEntries") or []:
        if apps.get("ProductCode", product_code) != product_code or apps.get("DisplayVersion", version) != version:
            problem(f"AppsAndFeaturesEntries {apps} do not match the installer's entry")
    url = str(entry.get("InstallerUrl", ""))
    if not re.match(rf"^https://[^ ]+/releases/download/v{re.escape(version)}/{re.escape(setup.name)}$", url):
        problem(f"InstallerUrl {url} is not the release's {setup.name}")
    if str(entry.get("InstallerSha256", "")).lower() != sha256(setup) or \
            not re.match(r"^[A-Fa-f0-9]{64}$", str(entry.get("InstallerSha256", ""))):
        problem(f"InstallerSha256 is not the SHA256 of {setup.name}")
    if entry.get("Architecture") != "x64":
        problem(f"Architecture {entry.get('Architecture')!r}, the installer is for x64")

# Scoop
scoop_path = dist / "scoop/pennalo.json"
scoop = json.loads(scoop_path.read_text(encoding="utf-8"))
if scoop.get("version") != version or not re.match(r"^[\w\-.+_]+$", str(scoop.get("version"))):
    problem(f"scoop: version {scoop.get('version')!r}, the release is {version}")
for field in ("description", "homepage", "license"):
    if not scoop.get(field):
        problem(f"scoop: no {field}")
app = (scoop.get("architecture") or {}).get("64bit") or {}
url = app.get("url", scoop.get("url", ""))
if not re.match(rf"^https://[^ ]+/releases/download/v{re.escape(version)}/{re.escape(archive.name)}$", str(url)):
    problem(f"scoop: url {url} is not the release's {archive.name}")
if str(app.get("hash", scoop.get("hash", ""))).lower().removeprefix("sha256:") != sha256(archive):
    problem(f"scoop: hash is not the SHA256 of {archive.name}")
with zipfile.ZipFile(archive) as z:
    names = set(z.namelist())
extract_dir = scoop.get("extract_dir", "")
if f"{extract_dir}/" not in names:
    problem(f"scoop: extract_dir {extract_dir!r} is not the zip's folder")
bins = scoop.get("bin") or []
bins = [bins] if isinstance(bins, str) else bins
shortcuts = scoop.get("shortcuts") or []
if not bins:
    problem("scoop: no bin")
if not any(s[0] == "pennalo.exe" for s in shortcuts):
    problem("scoop: no shortcut to pennalo.exe")
for program in [b if isinstance(b, str) else b[0] for b in bins] + [s[0] for s in shortcuts]:
    if f"{extract_dir}/{program}" not in names:
        problem(f"scoop: {program} is not in the zip's {extract_dir}/")
persist = scoop.get("persist") or []
persist = [persist] if isinstance(persist, str) else persist
if "img" not in persist:
    problem("scoop: the img folder, where the pictures are saved, is not persisted across updates")
if "github" not in (scoop.get("checkver") or {}) and "url" not in (scoop.get("checkver") or {}):
    problem("scoop: no checkver")
update = json.dumps(scoop.get("autoupdate") or {})
if "$version" not in update or archive.name.replace(version, "$version") not in update:
    problem("scoop: autoupdate does not make the next release's zip URL from $version")

if problems:
    sys.exit("\n".join(f"manifests: {p}" for p in problems))
print(f"release: winget manifests ({', '.join(sorted(p.name for p in folder.glob('*.yaml')))}) and "
      f"scoop/pennalo.json hold every field their formats require, the installer's and the zip's SHA256 "
      f"and product code, the programs the zip holds")
