#!/usr/bin/python3
"""Local stand-in of the vendor's web and FTP services, on 127.0.0.1 only.

    vendor_stub.py [--data DIR | --data-cache DIR] [--work DIR] [--scenario FILE] [--stop-on-eof]

Both servers take free ports. Prints one line once they listen, then nothing more on stdout:

    vendor_stub http=PORT ftp=PORT data=DIR ftp_root=DIR log=FILE

(paths percent-encoded when they hold blanks or "%"). Stops cleanly on SIGTERM
or SIGINT, and with --stop-on-eof also when its standard input closes (so it
cannot outlive the test program that started it).

--data DIR        the data folder (made by catalogue.py when DIR is empty or missing)
--data-cache DIR  a data folder for the current generator kept under DIR and reused
                  (default: a fresh one in a temporary folder, removed at the end)
--work DIR        where the FTP root (with member_submissions/) and the request log
                  go (default: a temporary folder, removed at the end)
--scenario FILE   faults on demand, read again at every request (see FAULTS below)

Web routes (every request is first written, raw and undecoded, as one line
"METHOD TARGET" to the request log):

    /modules.php?name=Retrieve&Name=..&PW=..&Product=Tarvex&Type=..&Title=..
        "Demo" with an empty PW, or an account of accounts.txt; else "BAD PASSWORD".
        Type=list&Title=NotRelavent: cover_list.dat. Otherwise the cover file
        covers/<Type>/<Title>, or "FILE NO LONGER EXISTS". Values may be raw or
        percent-encoded; Title runs to the end of the query, so a raw "&" in it
        is kept.
    /modules.php?name=Print_Stats&op=update&...       200, empty body
    /modules.php?name=Covers_Needed&op=submit&...     200, empty body
    /content/novarel/UpdateList/nv41engine.txt and /content/novarel/<APP>/<PKG>
        (as the vendor's Windows server does, trailing dots and blanks of a name do not count)
    / and /contact.php                                small pages

FAULTS: a cover request whose Title starts with one of these prefixes answers
with that fault: err500_ (HTTP 500, an HTML body of at least 8,196 bytes),
page_ (HTTP 200 with such a page, as a server in maintenance sends),
odd_ ("Download Failed"), trail_ ("FILE NO LONGER EXISTS" and CR LF), small_ (a
valid JPEG of 8,195 bytes), stall_ (nothing until stall_seconds have passed),
cut_ (half the announced body, then the connection closes), endless_ (a body
without end), redirect_ (a redirect to a file: address), drip_ (the body a few
bytes at a time). The scenario file gives the same faults per route, one line
each, and a few settings:

    # route = fault [argument]
    #   routes: list cover stats covers_needed update_list package (web), upload (every FTP STOR)
    #   faults: 500 404 page text small_jpeg stall cut cut_unsized endless redirect drip file version
    #           partial cut_line template_named drop_language template_fixed utf16 encoded versions
    #           transfer_encoded overlong
    #   faults of upload, each with a number of bytes: cut stall
    #   cut_unsized [BYTES]: a quarter of the body (or BYTES of it) with no length
    #   announced, then the connection closes (a reply whose end cannot tell it was cut)
    #   overlong [BYTES]: the whole body, though a quarter of it (or BYTES) is announced as its length,
    #   then the connection closes (a picture longer than its Content-Length)
    #   page [BYTES]: status 200 with an HTML error page (of at least BYTES)
    #   dead_program [BYTES]: status 200 with a program for this machine that
    #   crashes when started (BYTES long, default the body's length)
    #   version: the route's own body with every [VER] value replaced by the argument
    #   partial [BYTES]: status 206 (Partial Content) with the first half of the body (or BYTES of it),
    #   its Content-Range and Content-Length, as a server answers a range nobody asked for
    #   cut_line [BYTES]: the body cut after its last line end within half of it (or within BYTES),
    #   with no length announced, then the connection closes (a data file that still ends with a line end)
    #   template_named NAME: the route's own body (a Templates.dat) with its first template renamed NAME,
    #   a vendor template named like one of the user's own
    #   drop_language NAME: the route's own body (a language.dat) whole and well-formed without language NAME
    #   template_fixed KEY=VALUE NAME: the route's own body (a Templates.dat) with KEY of template NAME set to
    #   VALUE, as the vendor corrects one of its templates
    #   utf16: the route's own body (a data file) as UTF-16 little-endian with its mark
    #   versions V1 V2 ...: the route's own body (a list) with each record listed once at each version, in this order
    #   encoded CODING [FILE]: status 200 with the route's own body (or FILE's bytes) compressed and sent with
    #   "Content-Encoding: CODING", though the client asked for none: gzip and x-gzip compress with gzip,
    #   deflate with zlib, identity sends the body as it is, any other name labels a gzip body
    #   transfer_encoded CODING: the same body sent in chunks with "Transfer-Encoding: CODING, chunked"
    #   chunked: the route's own body as it is, in chunks with "Transfer-Encoding: chunked"
    stats = 500
    list = text BAD PASSWORD         text: exactly this (\\r \\n \\t \\\\ escapes)
    update_list = 404
    package = file /path/to/body     file: 200 with that file's bytes
    update_list = version 1.2.x      version: the stand-in's own list offering this version
    cover = stall 5                  stall: with its own number of seconds
    upload = cut 20000               FTP: a STOR's data connection closes after 20000 bytes of the file
                                     (the server keeps what came and answers 426)
    upload = stall 20000             FTP: after 20000 bytes of a STOR the server reads nothing for
                                     stall_seconds, then takes the rest and ends the file as usual
    stall_seconds = 75               default stall (longer than a 60 s time-out)
    drip_bytes = 16
    drip_interval = 0.5
"""
import argparse
import gzip
import logging
import os
import re
import select
import shutil
import signal
import socket
import sys
import tempfile
import threading
import urllib.parse
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import catalogue  # noqa: E402
import data_file_faults  # noqa: E402
import elf_filler  # noqa: E402

from pyftpdlib.authorizers import DummyAuthorizer  # noqa: E402
from pyftpdlib.handlers import DTPHandler, FTPHandler  # noqa: E402
from pyftpdlib.log import config_logging  # noqa: E402
from pyftpdlib.servers import FTPServer  # noqa: E402

HOST = "127.0.0.1"
# The upload account of the program's server constants, and a second one that may only look.
FTP_USER, FTP_PASSWORD = "upload@orlenda.example", "quillon47"
FTP_READER, FTP_READER_PASSWORD = "viewer@orlenda.example", "lookonly"

ROUTES = ("list", "cover", "stats", "covers_needed", "update_list", "package", "upload")
UPLOAD_FAULTS = ("cut", "stall")
FAULTS = ("500", "404", "page", "text", "small_jpeg", "stall", "cut", "cut_unsized", "endless", "redirect", "drip",
          "file", "dead_program", "version", "partial", "cut_line", "template_named",
          "drop_language", "template_fixed", "utf16", "encoded", "versions", "transfer_encoded", "chunked", "overlong")
TITLE_FAULTS = (
    ("err500_", ("500", "")), ("page_", ("page", "")), ("odd_", ("text", "Download Failed")),
    ("trail_", ("text", "FILE NO LONGER EXISTS\r\n")), ("small_", ("small_jpeg", "")),
    ("stall_", ("stall", "")), ("cut_", ("cut", "")), ("endless_", ("endless", "")),
    ("redirect_", ("redirect", "")), ("drip_", ("drip", "")),
)
SETTINGS = {"stall_seconds": 75.0, "drip_bytes": 16, "drip_interval": 0.5}
REDIRECT_TARGET = "file:///etc/passwd"

stopping = threading.Event()


def warn(message):
    print("vendor_stub: " + message, file=sys.stderr, flush=True)


def unescape(text):
    return re.sub(r"\\(.)", lambda m: {"r": "\r", "n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), text)


def read_scenario(path):
    """Faults by route and the settings; a bad line is reported and skipped."""
    faults, settings = {}, dict(SETTINGS)
    if not path:
        return faults, settings
    try:
        text = Path(path).read_text(encoding="utf-8")
    except FileNotFoundError:
        return faults, settings
    except (OSError, UnicodeDecodeError) as error:
        warn("scenario %s unreadable: %s" % (path, error))
        return faults, settings
    for number, line in enumerate(text.splitlines(), 1):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        key, equals, value = line.partition("=")
        key, value = key.strip(), value.strip()
        fault, _, argument = value.partition(" ")
        try:
            if not equals:
                raise ValueError("no '='")
            if key in settings:
                settings[key] = type(SETTINGS[key])(value)
            elif key == "upload":
                if fault not in UPLOAD_FAULTS:
                    raise ValueError("unknown fault of an upload")
                faults[key] = (fault, int(argument))
            elif key in ROUTES and fault in FAULTS:
                if fault == "stall" and argument:
                    float(argument)
                if fault in ("page", "cut_unsized", "dead_program", "partial", "cut_line", "overlong") and argument:
                    int(argument)
                if fault in ("encoded", "versions", "transfer_encoded") and not argument.strip():
                    raise ValueError("%s needs an argument" % fault)
                spelled = fault in ("text", "version", "template_named")
                faults[key] = (fault, unescape(argument) if spelled else argument.strip())
            else:
                raise ValueError("unknown route, setting or fault")
        except ValueError as error:
            warn("scenario %s line %d skipped (%s): %s" % (path, number, error, line))
    return faults, settings


def error_page(code, reason, least=0):
    """An HTML error page, padded with an explanation to at least `least` bytes."""
    head = "<html><head><title>%d %s</title></head><body><h1>%s</h1>\n" % (code, reason, reason)
    filler = "<p>The server encountered a condition that prevented it from completing the request.</p>\n"
    # As many fillers as reach `least`, counted at once: a page of megabytes is built in no time.
    count = max(0, -(-(least - len(head.encode())) // len(filler.encode())))
    return (head + filler * count + "</body></html>\n").encode()


def decode_value(raw):
    """A query value as sent, raw or percent-encoded: UTF-8, else Windows-1252."""
    data = urllib.parse.unquote_to_bytes(raw.encode("latin-1"))
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        return data.decode("cp1252", errors="replace")


def query_values(query):
    """Keys as sent (case counts: "name" and "Name" differ), first value of each."""
    values = {}
    for part in query.split("&"):
        key, _, value = part.partition("=")
        values.setdefault(key, value)
    return values


def at_version(text, version):
    """Every [VER] value of a list's text set to `version`."""
    return re.sub(rb"\[VER\].*?\[/VER\]", lambda _: b"[VER]" + version.encode("utf-8") + b"[/VER]", text, flags=re.S)


def windows_name(name):
    """A name as the vendor's Windows server reads it: trailing dots and blanks do not count."""
    return name.rstrip(". ")


def safe_part(name):
    """A single path part, or None for anything that could leave its folder."""
    if not name or name in (".", "..") or "/" in name or "\\" in name or "\0" in name:
        return None
    return name


class Stub:
    def __init__(self, data, work, scenario):
        self.data = Path(data)
        self.ftp_root = Path(work) / "ftp"
        self.log_path = Path(work) / "requests.log"
        self.scenario = scenario
        self.log_lock = threading.Lock()
        self.log = open(self.log_path, "ab")
        self.accounts = {}
        for line in (self.data / "accounts.txt").read_text(encoding="utf-8").splitlines():
            name, _, password = line.partition("\t")
            self.accounts[name] = password

    def record(self, line):
        with self.log_lock:
            self.log.write(line.encode("latin-1") + b"\n")
            self.log.flush()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "Apache"
    sys_version = ""
    stub = None  # set before serving

    def log_message(self, format, *args):  # the request log is ours; stderr stays quiet
        pass

    def do_GET(self):
        self.stub.record("%s %s" % (self.command, self.path))
        self.faults, self.settings = read_scenario(self.stub.scenario)
        try:
            self.route()
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True

    def do_POST(self):
        self.stub.record("%s %s" % (self.command, self.path))
        self.answer(405, error_page(405, "Method Not Allowed"))

    do_HEAD = do_PUT = do_DELETE = do_POST

    # --- routes -------------------------------------------------------------------------------
    def route(self):
        path, _, query = self.path.partition("?")
        if path == "/modules.php":
            values = query_values(query)
            module = values.get("name")
            if module == "Retrieve":
                return self.retrieve(query, values)
            if module == "Print_Stats" and values.get("op") == "update":
                return self.reply("stats", 200, b"", "text/html")
            if module == "Covers_Needed" and values.get("op") == "submit":
                return self.reply("covers_needed", 200, b"", "text/html")
        elif path == "/content/novarel/UpdateList/nv41engine.txt":
            return self.reply("update_list", 200, self.file_bytes("content/novarel/UpdateList/nv41engine.txt"),
                              "text/plain")
        elif path.startswith("/content/novarel/"):
            parts = [safe_part(windows_name(decode_value(p))) for p in path[len("/content/novarel/"):].split("/")]
            if len(parts) == 2 and None not in parts:
                body = self.file_bytes("content/novarel/%s/%s" % tuple(parts))
                if body is not None:
                    return self.reply("package", 200, body, "application/octet-stream")
            return self.reply("package", 404, error_page(404, "Not Found"), "text/html")
        elif path in ("/", "/contact.php"):
            page = "<html><head><title>Orlenda</title></head><body><p>Local stand-in of the vendor's service." \
                   "</p></body></html>\n"
            return self.answer(200, page.encode(), "text/html")
        self.answer(404, error_page(404, "Not Found"), "text/html")

    def retrieve(self, query, values):
        name, password = decode_value(values.get("Name", "")), decode_value(values.get("PW", ""))
        kind = decode_value(values.get("Type", ""))
        # Title is the last key: a raw "&" inside it belongs to the title.
        marker = query.find("&Title=")
        title = decode_value(query[marker + len("&Title="):]) if marker >= 0 else ""
        if not ((name == "Demo" and password == "") or
                (name in self.stub.accounts and self.stub.accounts[name] == password)):
            return self.answer(200, b"BAD PASSWORD", "text/html")
        if kind == "list" and title == "NotRelavent":
            return self.reply("list", 200, self.file_bytes("cover_list.dat"), "text/plain")
        for prefix, fault in TITLE_FAULTS:
            if title.startswith(prefix):
                return self.deliver(fault, 200, self.file_bytes("faults/picture.jpg"), "image/jpeg")
        body = None
        if safe_part(kind) and title and title not in (".", "..") and "\0" not in title:
            body = self.file_bytes("covers/%s/%s" % (kind, catalogue.disk_name(title)))
        if body is None:
            return self.reply("cover", 200, b"FILE NO LONGER EXISTS", "text/html")
        self.reply("cover", 200, body, "image/jpeg")

    def file_bytes(self, relative):
        try:
            return (self.stub.data / relative).read_bytes()
        except (FileNotFoundError, NotADirectoryError, IsADirectoryError):
            return None

    # --- answers --------------------------------------------------------------------------------
    def reply(self, route, code, body, content_type):
        """The route's normal answer, or its fault from the scenario."""
        fault = self.faults.get(route)
        if fault:
            return self.deliver(fault, code, body, content_type)
        self.answer(code, body, content_type)

    def deliver(self, fault, code, body, content_type):
        """The route's answer (code, body, content_type) spoiled by one fault: one handler per fault."""
        kind, argument = fault
        return getattr(self, "fault_" + kind)(argument, code, body or b"", content_type)

    def server_error(self):
        return self.answer(500, error_page(500, "Internal Server Error", 8196 + 512), "text/html")

    def fault_500(self, argument, code, body, content_type):
        return self.server_error()

    def fault_404(self, argument, code, body, content_type):
        return self.answer(404, error_page(404, "Not Found"), "text/html")

    def fault_page(self, argument, code, body, content_type):
        least = int(argument) if argument else 8196 + 512
        return self.answer(200, error_page(503, "Service Unavailable", least), "text/html")

    def fault_dead_program(self, argument, code, body, content_type):
        size = int(argument) if argument else max(len(body), 1024)
        return self.answer(200, elf_filler.program(size, b"\xcc" * 64), "application/octet-stream")

    def fault_text(self, argument, code, body, content_type):
        return self.answer(200, argument.encode("utf-8"), "text/html")

    def fault_version(self, argument, code, body, content_type):
        return self.answer(code, at_version(body, argument), content_type)

    def fault_versions(self, argument, code, body, content_type):
        def at_each_version(record):
            return b"".join(at_version(record.group(0), v) for v in argument.split())
        return self.answer(code, re.sub(rb"\[APP\].*?\[/KB\]\r?\n?", at_each_version, body, flags=re.S), content_type)

    def fault_template_named(self, argument, code, body, content_type):
        renamed = re.sub(rb"^Template_Name=[^\r\n]*", lambda _: b"Template_Name=" + argument.encode("utf-8"),
                         body, count=1, flags=re.M)
        return self.answer(code, renamed, content_type)

    def changed_data_file(self, kind, argument, changed, code, body, content_type):
        if changed is None:
            warn("%s %s: nothing to change in the body" % (kind, argument))
        return self.answer(code, body if changed is None else changed, content_type)

    def fault_drop_language(self, argument, code, body, content_type):
        return self.changed_data_file("drop_language", argument, data_file_faults.without_language(body, argument),
                                      code, body, content_type)

    def fault_template_fixed(self, argument, code, body, content_type):
        return self.changed_data_file("template_fixed", argument,
                                      data_file_faults.with_template_value(body, argument), code, body, content_type)

    def fault_utf16(self, argument, code, body, content_type):
        return self.changed_data_file("utf16", argument, data_file_faults.as_utf16(body), code, body, content_type)

    def send_chunked(self, code, content_type, transfer_encoding, body):
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        self.send_header("Transfer-Encoding", transfer_encoding)
        self.end_headers()
        for start in range(0, len(body), 4096):
            piece = body[start:start + 4096]
            self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
        self.wfile.write(b"0\r\n\r\n")

    def fault_transfer_encoded(self, argument, code, body, content_type):
        return self.send_chunked(code, content_type, argument + ", chunked", gzip.compress(body, mtime=0))

    def fault_chunked(self, argument, code, body, content_type):
        return self.send_chunked(code, content_type, "chunked", body)

    def fault_encoded(self, argument, code, body, content_type):
        coding, _, source = argument.partition(" ")
        if source:
            body = self.scenario_file(source)
            if body is None:
                return self.server_error()
        encoded = body if coding == "identity" else zlib.compress(body) if coding == "deflate" else \
            gzip.compress(body, mtime=0)
        # The route's own type, unless that was of its error page: the file stands in for a package.
        kind_of_body = content_type if code == 200 else "application/octet-stream"
        return self.answer(200 if source else code, encoded, kind_of_body, {"Content-Encoding": coding})

    def fault_partial(self, argument, code, body, content_type):
        part = body[: int(argument) if argument else len(body) // 2]
        self.send_response(206)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Range", "bytes 0-%d/%d" % (len(part) - 1, len(body)))
        self.send_header("Content-Length", str(len(part)))
        self.end_headers()
        self.wfile.write(part)

    def fault_small_jpeg(self, argument, code, body, content_type):
        return self.answer(200, self.file_bytes("faults/small.jpg"), "image/jpeg")

    def fault_file(self, argument, code, body, content_type):
        body = self.scenario_file(argument)
        if body is None:
            return self.server_error()
        # The route's own type, unless that was of its error page: the file stands in for a package.
        return self.answer(200, body, content_type if code == 200 else "application/octet-stream")

    def scenario_file(self, path):
        try:
            return Path(path).read_bytes()
        except OSError as error:
            warn("scenario file %s unreadable: %s" % (path, error))
            return None

    def fault_stall(self, argument, code, body, content_type):
        seconds = float(argument) if argument else self.settings["stall_seconds"]
        if stopping.wait(seconds):
            self.close_connection = True
            return
        return self.answer(code, body, content_type)

    def fault_redirect(self, argument, code, body, content_type):
        self.send_response(302)
        self.send_header("Location", REDIRECT_TARGET)
        self.send_header("Content-Length", "0")
        self.send_header("Connection", "close")
        self.end_headers()
        self.close_connection = True

    def closing_headers(self, code, content_type, length=None):
        """Headers of a reply after which the connection closes."""
        self.close_connection = True
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        self.send_header("Connection", "close")
        if length is not None:
            self.send_header("Content-Length", str(length))
        self.end_headers()

    def hang_up_after(self, data):
        self.wfile.write(data)
        self.wfile.flush()
        self.connection.shutdown(socket.SHUT_RDWR)

    def fault_endless(self, argument, code, body, content_type):
        self.closing_headers(code, content_type)
        chunk = body or b"\0" * 65536
        while not stopping.is_set():
            self.wfile.write(chunk)

    def fault_cut_unsized(self, argument, code, body, content_type):
        self.closing_headers(code, content_type)
        self.hang_up_after(body[: int(argument) if argument else len(body) // 4])

    def fault_cut_line(self, argument, code, body, content_type):
        self.closing_headers(code, content_type)
        end = int(argument) if argument else len(body) // 2
        self.hang_up_after(body[: body.rfind(b"\n", 0, end) + 1])

    def fault_overlong(self, argument, code, body, content_type):
        self.closing_headers(code, content_type, int(argument) if argument else len(body) // 4)
        self.hang_up_after(body)

    def fault_cut(self, argument, code, body, content_type):
        self.closing_headers(code, content_type, len(body))
        self.hang_up_after(body[: len(body) // 2])

    def fault_drip(self, argument, code, body, content_type):
        self.closing_headers(code, content_type, len(body))
        step = max(1, int(self.settings["drip_bytes"]))
        for start in range(0, len(body), step):
            self.wfile.write(body[start:start + step])
            self.wfile.flush()
            if stopping.wait(self.settings["drip_interval"]):
                return

    def answer(self, code, body, content_type="text/html", headers=None):
        body = body or b""
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        for name, value in (headers or {}).items():
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)


class QuietThreadingServer(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        if not isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            super().handle_error(request, client_address)


class UploadData(DTPHandler):
    """A data connection; that of a STOR spoiled by the scenario's upload fault: one handler per fault."""

    def __init__(self, sock, cmd_channel):
        super().__init__(sock, cmd_channel)
        faults, self.settings = read_scenario(cmd_channel.stub.scenario)
        self.fault = faults.get("upload")
        self.stalled = False

    def handle_read(self):
        if not self.fault or self.cmd != "STOR":
            return super().handle_read()
        kind, limit = self.fault
        return getattr(self, "fault_" + kind)(limit)

    handle_read_event = handle_read  # the loop calls this name

    def read_up_to(self, limit):
        """Takes at most what is left before `limit` bytes of the file; True once they are all in."""
        left = limit - self.tot_bytes_received
        if left > 0:
            self.ac_in_buffer_size = min(DTPHandler.ac_in_buffer_size, left)
            super().handle_read()
        return self.tot_bytes_received >= limit and not self.transfer_finished and not self._closed

    def fault_cut(self, limit):
        if self.read_up_to(limit):
            self._resp = ("426 Connection closed; transfer aborted.", logging.info)
            self.close()

    def fault_stall(self, limit):
        if self.stalled:
            return super().handle_read()
        if self.read_up_to(limit):
            self.stalled = True
            self.ac_in_buffer_size = DTPHandler.ac_in_buffer_size
            self.del_channel()  # nothing is read until the stall is over
            self.call_later(self.settings["stall_seconds"], self.resume)

    def resume(self):
        if not self._closed:
            self.add_channel()


def start_ftp(stub, port):
    stub.ftp_root.joinpath("member_submissions").mkdir(parents=True, exist_ok=True)
    authorizer = DummyAuthorizer()
    authorizer.add_user(FTP_USER, FTP_PASSWORD, str(stub.ftp_root), perm="elradfmwMT")
    authorizer.add_user(FTP_READER, FTP_READER_PASSWORD, str(stub.ftp_root), perm="elr")

    class Uploads(FTPHandler):
        timeout = 60
        auth_failed_timeout = 0.1  # a wrong password answers at once
        dtp_handler = UploadData

    Uploads.stub = stub

    Uploads.authorizer = authorizer
    config_logging(level=logging.WARNING)
    return FTPServer((HOST, port), Uploads)


def printable(path):
    return urllib.parse.quote(str(path), safe="/-_.~:+,@=") if re.search(r"[\s%]", str(path)) else str(path)


def main():
    parser = argparse.ArgumentParser(usage=argparse.SUPPRESS, description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    where = parser.add_mutually_exclusive_group()
    where.add_argument("--data")
    where.add_argument("--data-cache")
    parser.add_argument("--work")
    parser.add_argument("--scenario")
    parser.add_argument("--stop-on-eof", action="store_true")
    args = parser.parse_args()

    temporary = []
    if args.data:
        data = Path(args.data)
        if not (data / catalogue.STAMP).is_file():
            catalogue.generate(data)
        elif (data / catalogue.STAMP).read_text().strip() != catalogue.fingerprint():
            warn("%s was made by an older generator; serving it as it is" % data)
    elif args.data_cache:
        data = catalogue.ensure(args.data_cache)
    else:
        temporary.append(Path(tempfile.mkdtemp(prefix="vendor_stub_data.")))
        data = temporary[-1]
        catalogue.generate(data)
    if args.work:
        work = Path(args.work)
        work.mkdir(parents=True, exist_ok=True)
    else:
        temporary.append(Path(tempfile.mkdtemp(prefix="vendor_stub_work.")))
        work = temporary[-1]

    def stop(*_):
        stopping.set()

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)

    stub = Stub(data, work, args.scenario)
    Handler.stub = stub
    web = QuietThreadingServer((HOST, 0), Handler)
    ftp = start_ftp(stub, 0)
    threading.Thread(target=web.serve_forever, kwargs={"poll_interval": 0.2}, daemon=True).start()

    print("vendor_stub http=%d ftp=%d data=%s ftp_root=%s log=%s" % (
        web.server_address[1], ftp.address[1], printable(data), printable(stub.ftp_root),
        printable(stub.log_path)), flush=True)

    while not stopping.is_set():
        ftp.serve_forever(timeout=0.2, blocking=False, handle_exit=False)
        if args.stop_on_eof and select.select([sys.stdin], [], [], 0)[0] and not os.read(sys.stdin.fileno(), 4096):
            stop()
    web.shutdown()
    web.server_close()
    ftp.close_all()
    stub.log.close()
    for folder in temporary:
        shutil.rmtree(folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
