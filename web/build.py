#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds the exercise for the browser into OUT (build/web by default):

  OUT/site/                         the page, one file that holds the whole exercise, for any
                                    static web server (and from its folder), each file also
                                    as .br and .gz, with SERVING.txt for the teacher and the
                                    server's administrator; a manifest and a service worker
                                    make it an app that installs and plays offline
  OUT/colour-sequence.html          the same page without the manifest and the worker, that
                                    works from a USB stick or an e-mail attachment
  OUT/colour-sequence-VERSION-web.zip   the site
  OUT/model-tests.js, .wasm         the model's GoogleTest suite, for node (--with-tests)

With --if-changed it leaves OUT as it is when its last build was made from the same inputs:
every file of the source tree, the system files it takes in, the tools' versions,
SOURCE_DATE_EPOCH and the options (OUT/inputs.sha256), so that `make web-test` tests what
`make web` has just made without making it again.

The model is model/ compiled with emscripten (web/exercise.cpp is its boundary); the page's
facts come from facts/ through web/facts_json.cpp, built and run here with g++; its script is
the parts of web/page/, joined and made small by terser. Every file
is the same, byte for byte, from any clone: no times, no paths, fixed order.
"""
import base64
import gzip
import hashlib
import io
import json
import os
import re
import shutil
import subprocess
import sys
import zipfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "packaging"))
from names import names  # noqa: E402
LIBERATION_SERIF = Path("/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf")
FONT_COPYRIGHT = Path("/usr/share/doc/fonts-liberation2/copyright")
# The embedded subset is a modified font: the licence reserves the name "Liberation".
FONT_FAMILY = "Sequence Serif"
GTEST = Path("/usr/src/googletest/googletest")


def run(command, **kwargs):
    subprocess.run(command, check=True, **kwargs)


def version():
    text = (ROOT / "CMakeLists.txt").read_text()
    return re.search(r"project\([^\s)]+\s+VERSION\s+([0-9.]+)", text).group(1)


def emscripten_env():
    env = dict(os.environ)
    # Debian's emscripten and terser find their node modules (acorn, commander) there; the
    # NodeSource node does not.
    env["NODE_PATH"] = "/usr/share/nodejs"
    return env


def model_sources():
    """The model's own sources, as its folder holds them (model/CMakeLists.txt builds the same
    for the desktop)."""
    return sorted((ROOT / "model").glob("*.cpp"))


def em_model(obj):
    """The model as a WebAssembly module alone, with no glue: built without exceptions and
    with no heap (web/exercise.cpp checks every value before the model sees it), it imports
    nothing, and the page instantiates it itself."""
    target = obj / "exercise.wasm"
    run(["em++", "-std=c++17", "-Oz", "-flto", "-fno-exceptions", "-Wall", "-Wextra", "-Werror",
         "-I", "model", "-I", "facts", "web/exercise.cpp",
         *(str(source.relative_to(ROOT)) for source in model_sources()),
         "--no-entry", "-sTOTAL_STACK=8192", "-sINITIAL_MEMORY=65536", "-sASSERTIONS=0",
         "-o", str(target)], cwd=ROOT, env=emscripten_env())
    return target


def em_model_tests(out):
    """The model's own suite, compiled to WebAssembly, run under node by web/test/run.sh."""
    obj = out / "obj"
    flags = ["-std=c++17", "-O1", "-fexceptions", "-sDISABLE_EXCEPTION_CATCHING=0"]
    objects = []
    sources = [GTEST / "src/gtest-all.cc", GTEST / "src/gtest_main.cc"]
    sources += sorted((ROOT / "tests/model").glob("*.cpp"))
    sources += model_sources()

    # What the suite's sources include: the model's headers and the tests' table of variants.
    included = [*(ROOT / "model").glob("*.h"), *(ROOT / "tests/oracle").glob("*")]

    def compile_one(source):
        target = obj / (source.stem + ".o")
        if target.exists() and target.stat().st_mtime > max(
                source.stat().st_mtime, *(h.stat().st_mtime for h in included)):
            return target
        run(["em++", *flags, "-I", str(GTEST / "include"), "-I", str(GTEST), "-I", "model",
             "-c", str(source), "-o", str(target)], cwd=ROOT, env=emscripten_env())
        return target

    with ThreadPoolExecutor(int(os.environ.get("JOBS", "4"))) as pool:
        objects = list(pool.map(compile_one, sources))
    run(["em++", *flags, "-sALLOW_MEMORY_GROWTH=1", "-sENVIRONMENT=node", "-sNODERAWFS=0",
         *map(str, objects), "-o", str(out / "model-tests.js")], cwd=ROOT, env=emscripten_env())


def facts_json(obj):
    tool = obj / "facts-json"
    run(["g++", "-std=c++17", "-O1", "-Wall", "-Wextra", "-Werror", "-I", "model", "-I", "facts",
         "web/facts_json.cpp", "-o", str(tool)], cwd=ROOT)
    return json.loads(subprocess.run([str(tool)], check=True, capture_output=True).stdout)


# The page's script, web/page/, in the order its parts are joined: each sees the facts and
# the window's state that the ones before it declare, and they share one scope.
PagePart = ["facts.js", "symbols.js", "model.js", "window.js", "build.js", "placement.js",
            "narration.js", "keys.js", "fullscreen.js", "start.js"]


def page_script():
    """The page's one script: the parts of web/page/ in one function's scope."""
    script = ["// SPDX-License-Identifier: GPL-3.0-or-later\n"
              "// The exercise's front end in the browser: web/page/ of its source, joined.\n"
              "'use strict';\n\n(function () {\n"]
    listed = sorted(path.name for path in (ROOT / "web/page").glob("*.js"))
    if listed != sorted(PagePart):
        raise SystemExit(f"web/page/ holds {listed}, the build joins {sorted(PagePart)}")
    for name in PagePart:
        text = (ROOT / "web/page" / name).read_text(encoding="utf-8")
        script.append("".join(line for line in text.splitlines(keepends=True)
                              if not line.startswith("// SPDX-License-Identifier:")))
        script.append("\n")
    script.append("})();\n")
    return minified("".join(script))


def minified(script):
    """The script as terser makes it small (names inside its one function shortened, what
    never runs dropped), its first two lines kept: the licence and what the file is. A
    third of the bytes of the pupil's first load."""
    result = subprocess.run(
        ["terser", "--compress", "passes=2", "--mangle", "--ecma", "2020",
         "--comments", "/SPDX-License-Identifier|web\\/page\\//"],
        input=script, capture_output=True, text=True, check=True, env=emscripten_env())
    return result.stdout.rstrip("\n") + "\n"


def minified_style(sheet):
    """The style sheet without its comments, indentation and blank lines. One scan from the
    left takes each string whole, as it stands, and each comment out, so that neither a "/*"
    in a string nor a quote in a comment is taken for the other."""
    text = re.sub(r"(\"[^\"\n]*\"|'[^'\n]*')|/\*.*?\*/", lambda m: m.group(1) or "", sheet, flags=re.S)
    return "\n".join(line.strip() for line in text.splitlines() if line.strip()) + "\n"


def texts_of(facts):
    """The text boxes' texts, from the files the desktop's resources hold."""
    texts = {}
    for control in facts["controls"]:
        if control["role"] in ("messageBox", "sayingBox"):
            resource = control["caption"]
            path = ROOT / "resources" / resource.removeprefix(":/texts/")
            texts[resource] = path.read_text(encoding="utf-8").replace("\r\n", "\n")
    return texts


def font_subset(characters, obj):
    """Liberation Serif cut to the page's characters and renamed, as WOFF2."""
    from fontTools import subset
    from fontTools.ttLib import TTFont

    # Liberation's own time in the font, not the time of this build.
    font = TTFont(LIBERATION_SERIF, recalcTimestamp=False)
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = ["kern", "liga"]
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6]
    options.notdef_outline = True
    options.hinting = False
    options.drop_tables += ["FFTM"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=characters)
    subsetter.subset(font)
    for record in font["name"].names:
        if record.nameID in (1, 3, 4, 6, 16):
            full = {1: FONT_FAMILY, 3: FONT_FAMILY + " Regular subset", 4: FONT_FAMILY,
                    6: FONT_FAMILY.replace(" ", "") + "-Regular", 16: FONT_FAMILY}
            record.string = full[record.nameID]
    font.flavor = "woff2"
    buffer = io.BytesIO()
    font.save(buffer)
    return buffer.getvalue()


def font_licence():
    """The SIL Open Font License as Liberation's Debian copyright file gives it."""
    lines = FONT_COPYRIGHT.read_text().splitlines()
    start = lines.index("Files: *")
    end = next(i for i in range(start + 1, len(lines)) if lines[i].startswith("Files:"))
    body = []
    for line in lines[start:end]:
        if line.startswith(" "):
            line = line[1:]
            body.append("" if line == "." else line)
        else:
            body.append(line)
    header = (f'"{FONT_FAMILY}" is a subset of Liberation Serif Regular (fonts-liberation2), cut\n'
              "to the characters of this page and renamed, as the licence asks of a modified\n"
              "font. Its copyright and licence:\n\n")
    return header + "\n".join(body).rstrip() + "\n"


def sha256(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"


def page(template, facts, texts, boot, style, model, script, head, csp):
    """The whole page in one file: HEAD (the site's manifest and the like), then its style,
    its facts and texts, its model as base64 and its script."""
    html = template
    # The template's own comment is for its readers, not the page's.
    html = re.sub(r"<!-- The exercise's page:.*?-->\n", "", html, flags=re.S)
    label = next(c["caption"] for c in facts["controls"] if c["role"] == "title")
    facts_text = json.dumps(facts, ensure_ascii=False, separators=(",", ":")).replace("</", "<\\/")
    texts_text = json.dumps(texts, ensure_ascii=False, separators=(",", ":")).replace("</", "<\\/")
    replacements = {
        "@CSP@": csp,
        "@TITLE@": label,
        "@BOOT@": f"<script>{boot}</script>",
        "@STYLE@": head + f"<style>{style}</style>",
        "@FACTS@": facts_text + '</script>\n<script type="application/json" id="texts">' + texts_text,
        "@MODEL@": base64.b64encode(model).decode(),
        "@SCRIPT@": script,
    }
    for key, value in replacements.items():
        html = html.replace(key, value)
    return html


def css_colour(value):
    """A colour of the facts (0x00BBGGRR, as the desktop's) as CSS's #rrggbb."""
    return "#%02x%02x%02x" % (value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF)


def fact_properties(facts):
    """The custom properties that web/style.css takes from the facts, as a rule for :root:
    the window's background, the light scheme's shades and the text boxes' margin."""
    colours = {"background": facts["windowBackground"], "light": facts["lightLight"],
               "midlight": facts["lightMidlight"], "button": facts["lightButtonFace"],
               "dark": facts["lightDark"], "shadow": facts["lightShadow"], "base": facts["lightWindow"]}
    properties = [f"--{name}:{css_colour(value)}" for name, value in colours.items()]
    properties.append(f"--text-margin:{facts['textMargin']}")
    return ":root{" + ";".join(properties) + "}\n"


# What the service worker keeps, in the site's folder: index.html, which holds the whole
# exercise, the manifest and its icons (a browser fetches them again to install the page,
# offline too). Not the licences.
CachedFiles = ["index.html", "manifest.webmanifest", "icon-192.png", "icon-512.png"]


def service_worker(site):
    """Writes SITE/sw.js for the files in SITE: its cache is named by a digest of their
    contents, so that a new build is a new worker and a new cache, and an old cache is never
    filled with new files or read for them."""
    digest = hashlib.sha256()
    for name in CachedFiles:
        data = (site / name).read_bytes()
        digest.update(f"{name}\0{len(data)}\0".encode())
        digest.update(data)
    script = (ROOT / "web/sw.js").read_text(encoding="utf-8")
    script = script.replace("@BUILD@", digest.hexdigest()[:20])
    script = script.replace("@FILES@", json.dumps(CachedFiles))
    (site / "sw.js").write_text(script, encoding="utf-8")


def install_icon(size, background, path, obj):
    """The program's icon for a home screen, SIZE pixels square: maskable, so its drawing
    stands within the middle two thirds, inside the circle of 80 % a launcher may cut it
    to, on the window's colour to the edges."""
    drawing = (ROOT / "resources/icons/colour-sequence.svg").read_text(encoding="utf-8")
    drawing = re.sub(r"<\?xml[^>]*>\s*", "", drawing)
    inner = 256 * 0.66
    offset = (256 - inner) / 2
    drawing = re.sub(r'<svg\b([^>]*?)\swidth="256" height="256"',
                     rf'<svg\1 x="{offset}" y="{offset}" width="{inner}" height="{inner}"', drawing, count=1)
    wrapper = (f'<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
               f'<rect width="256" height="256" fill="{background}"/>{drawing}</svg>\n')
    source = obj / f"install-icon-{size}.svg"
    source.write_text(wrapper, encoding="utf-8")
    run(["rsvg-convert", "--width", str(size), "--height", str(size), "--output", str(path), str(source)])


def manifest(colour):
    """The page as an app on a home screen: the program's name (packaging/names.txt), the
    window's colour."""
    program = names()
    return json.dumps({
        "name": program["NAME_BG"],
        "short_name": program["SHORT_NAME_BG"],
        "lang": "bg",
        "dir": "ltr",
        "id": "./",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "background_color": colour,
        "theme_color": colour,
        "icons": [{"src": f"icon-{size}.png", "sizes": f"{size}x{size}", "type": "image/png",
                   "purpose": "any maskable"} for size in (192, 512)],
    }, ensure_ascii=False, indent=1) + "\n"


def deterministic_gzip(data):
    buffer = io.BytesIO()
    with gzip.GzipFile(filename="", mode="wb", fileobj=buffer, compresslevel=9, mtime=0) as f:
        f.write(data)
    return buffer.getvalue()


def write_zip(path, folder, top, epoch):
    stamp = max(epoch, 315532800)  # zip's times begin in 1980
    import time
    date_time = time.gmtime(stamp)[:6]
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for file in sorted(p for p in folder.rglob("*") if p.is_file()):
            info = zipfile.ZipInfo(f"{top}/{file.relative_to(folder).as_posix()}", date_time)
            info.external_attr = 0o644 << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 3
            archive.writestr(info, file.read_bytes(), compresslevel=9)


SERVING = """\
Упражнението като уеб страница / The exercise as a web page
============================================================

За учителя
----------

Копирайте всички файлове от тази папка, без да пропускате нито един, в една папка на
уеб сървъра на училището и дайте на учениците адреса на index.html в нея. На сървъра
не са нужни база данни, PHP или друга програма: той само изпраща файловете.

Ако страницата не тръгне, тя сама казва защо. Ако пише, че файлът е повреден или
непълен, копирайте пак всички файлове от папката.

Цялото упражнение е в самата index.html. На собствения си компютър, без сървър, я
отворете направо от папката (с двукратно щракване): тя работи и без интернет.

Без интернет и на таблет: ако сайтът е на адрес с https:// (или на самия компютър, като
localhost), след първото отваряне браузърът пази файловете му и упражнението се отваря и
работи и без интернет. На таблет или телефон го добавете към началния екран: в Chrome –
от менюто ⋮ (добавяне към началния екран или инсталиране на приложението), в Safari на
iPad – от бутона за споделяне (добавяне към началния екран). Тогава то се отваря от своята
икона като отделно приложение. От обикновен адрес с http:// браузърът не пази нищо:
страницата работи, но само с интернет. Когато на сървъра се качи нова версия, браузърът я
взема при следващото отваряне, след като я е забелязал (дотогава показва цялата стара).

На цял екран: бутонът „На цял екран“ под прозореца (или клавишът F11) показва упражнението
на целия екран – за таблет или интерактивна дъска. Натиснете го отново (или Esc), за да
излезете. Където браузърът не позволява това (Safari на iPhone), бутонът липсва.

Страницата не пази нищо за ученика: не слага бисквитки, не записва отговорите му и не
изпраща нищо никъде; не зарежда нищо от други адреси. Браузърът пази само файловете на
сайта – за да се отваря и без интернет. При ново отваряне упражнението започва отначало.

For the server's administrator
------------------------------

The folder is a static site: copy every file to one folder of any web server, at any
depth (every link inside it is relative), and link to index.html. Nothing runs on the
server and nothing is sent back to it.

Files and their MIME types:
  index.html                         text/html; charset=utf-8
  sw.js                              text/javascript
  icon-192.png, icon-512.png         image/png
  manifest.webmanifest               application/manifest+json
  SERVING.txt, COPYING.txt,          text/plain; charset=utf-8
  licenses/*.txt
index.html is the whole exercise (its style, font, script and the model, compiled to
WebAssembly, inside it): one request, and it opens from a folder or a USB stick as well.
The rest makes it an app that installs and plays offline (below).
  Apache: the .htaccess here sets the manifest's type, where AllowOverride lets it;
    otherwise put the same line in the server's configuration.
  IIS: without a MIME map for .webmanifest it answers 404.3 for the manifest, and the page
    still works but does not install. In web.config,
    <configuration><system.webServer><staticContent>
      <remove fileExtension=".webmanifest" />
      <mimeMap fileExtension=".webmanifest" mimeType="application/manifest+json" />
    </staticContent></system.webServer></configuration>

Compression: each file is here also as FILE.br (brotli) and FILE.gz (gzip), for a server
that sends them in place of the file to a browser that accepts them, with the headers
"Content-Encoding: br" (or gzip) and the original file's Content-Type (nginx's
brotli_static and gzip_static; Apache's mod_rewrite with mod_headers). Without such a
setting they are simply never sent.

Offline and installation: index.html names a web app manifest (manifest.webmanifest, with
the icons icon-192.png and icon-512.png) and registers a service worker, sw.js, which keeps
the site's own files (index.html, the manifest and its icons) in one cache named by a
digest of their contents. After one visit the exercise then opens with no network, and
a tablet can add it to its home screen. Browsers run a service worker only in a secure
context: https://, or http://localhost and 127.0.0.1. From a plain http:// address there is
no worker and no installation, and the page simply works online. A new build is a new
sw.js: the browser finds it when the page is next opened (it checks sw.js past its own
cache), fetches the new files, drops the old cache, and serves the new build from the load
after that; no load mixes files of two builds. Keep every file of one build together.
Opened from a folder (file://) the page names no manifest and registers no worker.

Security: the page carries its own Content-Security-Policy in a <meta> element: its inline
script and style by their SHA-256 hashes, data: for its font and icon, 'wasm-unsafe-eval'
to compile the model, and its own manifest, icons and worker ('self'); nothing from any
other address. A Content-Security-Policy header the server adds applies as well, so it
must allow at least the same (script-src with 'wasm-unsafe-eval' and the hashes in the
page's own policy, style-src with its hash, font-src and img-src data:, img-src,
manifest-src and worker-src 'self').

Privacy: the page stores nothing about the pupil. It sets no cookies, uses no local
storage, records no answers and sends nothing anywhere; it loads nothing from any other
address. The browser keeps only the site's own files: in its cache, as for any site, and
in the service worker's cache, for use offline (a browser's "clear site data" removes both).
"""

HTACCESS = """\
AddType application/manifest+json .webmanifest
"""


def source_files():
    """The tree's files as a build reads them: a checkout's tracked and untracked files, not
    those deleted or ignored; in a copy that is no checkout, every file but build/."""
    listed = subprocess.run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                            cwd=ROOT, capture_output=True)
    toplevel = subprocess.run(["git", "rev-parse", "--show-toplevel"], cwd=ROOT,
                              capture_output=True, text=True).stdout.strip()
    if listed.returncode == 0 and toplevel and Path(toplevel).resolve() == ROOT:
        names = [n for n in listed.stdout.decode().split("\0") if n]
    else:
        names = [p.relative_to(ROOT).as_posix() for p in ROOT.rglob("*")
                 if p.is_file() and p.relative_to(ROOT).parts[0] != "build"]
    return sorted(n for n in set(names) if (ROOT / n).is_file())


def inputs_digest(options, epoch):
    """A digest of all that the build's output depends on."""
    digest = hashlib.sha256()

    def add(label, data):
        digest.update(f"{label}\0{len(data)}\0".encode())
        digest.update(data)

    add("options", " ".join(options).encode())
    add("epoch", str(epoch).encode())
    for name in source_files():
        add(name, (ROOT / name).read_bytes())
    for path in (LIBERATION_SERIF, FONT_COPYRIGHT, Path("/usr/share/common-licenses/GPL-3")):
        add(str(path), path.read_bytes())
    for path in sorted(GTEST.rglob("*")):
        if path.is_file():
            add(str(path), path.read_bytes())
    for command in (["em++", "--version"], ["g++", "--version"], ["brotli", "--version"], ["terser", "--version"]):
        add(command[0], subprocess.run(command, capture_output=True, env=emscripten_env()).stdout)
    from fontTools import version as fonttools_version
    add("fonttools", fonttools_version.encode())
    add("python", sys.version.encode())
    return digest.hexdigest()


def main():
    # The worker alone, for a site folder whose files were changed after its build.
    if sys.argv[1:2] == ["--service-worker"]:
        service_worker(Path(sys.argv[2]))
        return
    arguments = [a for a in sys.argv[1:] if not a.startswith("--")]
    options = sorted(a for a in sys.argv[1:] if a.startswith("--") and a != "--if-changed")
    out = (ROOT / (arguments[0] if arguments else "build/web")).resolve()
    obj = out / "obj"
    site = out / "site"
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH") or subprocess.run(
        ["git", "log", "-1", "--format=%ct"], cwd=ROOT, capture_output=True, text=True).stdout.strip() or 0)
    stamp = out / "inputs.sha256"
    digest = inputs_digest(options, epoch)
    if "--if-changed" in sys.argv and stamp.is_file() and stamp.read_text().strip() == digest:
        print(f"web-build: {out} is up to date (built from the same inputs), left as it is")
        return
    # Until this build is through, OUT is no build of anything.
    stamp.unlink(missing_ok=True)
    shutil.rmtree(site, ignore_errors=True)
    obj.mkdir(parents=True, exist_ok=True)
    site.mkdir(parents=True)

    (out / "source-date-epoch").write_text(f"{epoch}\n")
    os.environ["SOURCE_DATE_EPOCH"] = str(epoch)

    with ThreadPoolExecutor(2) as pool:
        model = pool.submit(em_model, obj)
        facts = facts_json(obj)
        model = model.result().read_bytes()
    if "--with-tests" in options:
        em_model_tests(out)

    texts = texts_of(facts)
    template = (ROOT / "web/index.html").read_text(encoding="utf-8")
    style_sheet = fact_properties(facts) + minified_style((ROOT / "web/style.css").read_text(encoding="utf-8"))
    page_js = page_script()
    characters = template + page_js + json.dumps(facts, ensure_ascii=False) + "".join(texts.values())
    characters += "".join(chr(c) for c in range(0x20, 0x7F))
    font = font_subset(characters, obj)
    # The head's first script, named by its hash like the rest: it must run even where the
    # page's own script cannot.
    boot = minified((ROOT / "web/boot.js").read_text(encoding="utf-8"))

    # One file holds the whole exercise: the site's page needs no request more to start,
    # and the same page opens from a folder, a USB stick or an e-mail attachment.
    colour = css_colour(facts["windowBackground"])
    css = style_sheet.replace("@FONT@", 'url("data:font/woff2;base64,' + base64.b64encode(font).decode() + '")')
    icon = base64.b64encode((ROOT / "resources/icons/colour-sequence-32.png").read_bytes()).decode()
    head = f'<link rel="icon" href="data:image/png;base64,{icon}">\n'
    policy = ("default-src 'none'; script-src " + sha256(boot) + " " + sha256(page_js) + " 'wasm-unsafe-eval'; "
              "style-src " + sha256(css) + "; font-src data:; img-src data:; base-uri 'none'; form-action 'none'")
    single = page(template, facts, texts, boot, css, model, page_js, head, policy)
    (out / "colour-sequence.html").write_text(single, encoding="utf-8")
    # The site's page: the same, with the manifest and the service worker that make it an app
    # that installs and plays offline, and its icons (img-src 'self').
    site_head = (head + '<meta name="site-manifest" content="manifest.webmanifest">\n'
                 f'<meta name="theme-color" content="{colour}">\n<link rel="apple-touch-icon" href="icon-192.png">\n')
    site_policy = policy.replace("img-src data:", "img-src 'self' data:") + "; manifest-src 'self'; worker-src 'self'"
    (site / "index.html").write_text(page(template, facts, texts, boot, css, model, page_js, site_head, site_policy),
                                     encoding="utf-8")
    (site / "licenses").mkdir()
    (site / "licenses/OFL-Sequence-Serif.txt").write_text(font_licence(), encoding="utf-8")
    shutil.copyfile("/usr/share/common-licenses/GPL-3", site / "licenses/GPL-3.txt")
    # The program's own licence at the top, as in its source; .txt, so that a browser shows it.
    shutil.copyfile(ROOT / "COPYING", site / "COPYING.txt")
    (site / "SERVING.txt").write_text(SERVING, encoding="utf-8")
    (site / "manifest.webmanifest").write_text(manifest(colour), encoding="utf-8")
    for size in (192, 512):
        install_icon(size, colour, site / f"icon-{size}.png", obj)
    service_worker(site)
    (site / ".htaccess").write_text(HTACCESS, encoding="utf-8")
    for file in sorted(p for p in site.rglob("*") if p.is_file()):
        if file.suffix in (".html", ".js", ".txt", ".png", ".webmanifest") and file.parent == site:
            data = file.read_bytes()
            Path(str(file) + ".gz").write_bytes(deterministic_gzip(data))
            run(["brotli", "-q", "11", "-f", "-n", "-o", str(file) + ".br", str(file)])
            os.chmod(str(file) + ".br", 0o644)

    zip_path = out / f"colour-sequence-{version()}-web.zip"
    write_zip(zip_path, site, f"colour-sequence-{version()}-web", epoch)
    total = sum((site / name).stat().st_size for name in CachedFiles + ["sw.js"] if not name.startswith("icon-"))
    print(f"web-build: {site} ({total} bytes the page loads), {out / 'colour-sequence.html'} "
          f"({(out / 'colour-sequence.html').stat().st_size} bytes), {zip_path.name}")
    stamp.write_text(digest + "\n")


if __name__ == "__main__":
    main()
