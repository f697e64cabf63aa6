#!/usr/bin/env python3
"""A small SMTP server for the mail tests: STARTTLS with the given
certificate, AUTH PLAIN and LOGIN against one account, and each accepted
message written as JSON into the output folder (envelope, headers, decoded
text and attachments). Prints its port on the first line of its output and
serves until stdin closes."""

import base64
import email
import email.policy
import json
import os
import socket
import ssl
import sys
import threading


def parse(data):
    msg = email.message_from_bytes(data, policy=email.policy.default)
    out = {
        "from": str(msg["From"]),
        "to": str(msg["To"]),
        "subject": str(msg["Subject"]),
        "multipart": msg.is_multipart(),
        "parts": len(msg.get_payload()) if msg.is_multipart() else 1,
        "attachments": [],
    }
    body = msg.get_body(preferencelist=("plain",))
    # Line ends as the test writes them; the final line end is the transport's.
    text = body.get_content() if body is not None else ""
    out["body"] = text.replace("\r\n", "\n").rstrip("\n")
    for part in msg.iter_attachments():
        out["attachments"].append({
            "filename": part.get_filename(),
            "data": base64.b64encode(part.get_payload(decode=True)).decode(),
        })
    return out


class Session:
    def __init__(self, conn, ctx, user, password, outdir, counter):
        self.conn, self.ctx = conn, ctx
        self.user, self.password = user, password
        self.outdir, self.counter = outdir, counter
        self.tls = False
        self.authed = False
        self.reader = conn.makefile("rb")

    def send(self, line):
        self.conn.sendall((line + "\r\n").encode())

    def readline(self):
        line = self.reader.readline()
        if not line:
            raise EOFError
        return line.rstrip(b"\r\n").decode("utf-8", "replace")

    def run(self):
        self.send("220 test ESMTP")
        mail_from, rcpts = None, []
        while True:
            line = self.readline()
            verb = line[:4].upper()
            if verb in ("EHLO", "HELO"):
                if self.tls:
                    self.conn.sendall(b"250-test\r\n250-AUTH PLAIN LOGIN\r\n250 8BITMIME\r\n")
                else:
                    self.conn.sendall(b"250-test\r\n250 STARTTLS\r\n")
            elif line.upper() == "STARTTLS":
                self.send("220 go ahead")
                self.conn = self.ctx.wrap_socket(self.conn, server_side=True)
                self.reader = self.conn.makefile("rb")
                self.tls = True
            elif verb == "AUTH":
                if not self.tls:
                    self.send("530 STARTTLS first")
                    continue
                parts = line.split()
                if parts[1].upper() == "PLAIN":
                    if len(parts) > 2:
                        blob = parts[2]
                    else:
                        self.send("334 ")
                        blob = self.readline()
                    _, user, pw = base64.b64decode(blob).decode().split("\0")
                else:
                    self.send("334 VXNlcm5hbWU6")
                    user = base64.b64decode(self.readline()).decode()
                    self.send("334 UGFzc3dvcmQ6")
                    pw = base64.b64decode(self.readline()).decode()
                if user == self.user and pw == self.password:
                    self.authed = True
                    self.send("235 ok")
                else:
                    self.send("535 bad credentials")
            elif verb == "MAIL":
                if not self.tls or (self.user and not self.authed):
                    self.send("530 authentication required")
                    continue
                mail_from, rcpts = line[10:].strip(), []
                self.send("250 ok")
            elif verb == "RCPT":
                rcpts.append(line[8:].strip())
                self.send("250 ok")
            elif verb == "DATA":
                self.send("354 end with .")
                lines = []
                while True:
                    raw = self.reader.readline()
                    if raw in (b".\r\n", b".\n", b""):
                        break
                    if raw.startswith(b"."):
                        raw = raw[1:]
                    lines.append(raw)
                data = b"".join(lines)
                record = parse(data)
                record["mail_from"], record["rcpt_to"] = mail_from, rcpts
                with self.counter["lock"]:
                    self.counter["n"] += 1
                    n = self.counter["n"]
                path = os.path.join(self.outdir, "%d.json" % n)
                with open(path + ".tmp", "w") as f:
                    json.dump(record, f)
                os.rename(path + ".tmp", path)
                self.send("250 queued")
            elif verb == "RSET" or verb == "NOOP":
                self.send("250 ok")
            elif verb == "QUIT":
                self.send("221 bye")
                return
            else:
                self.send("502 not implemented")


def main():
    cert, key, user, password, outdir = sys.argv[1:6]
    ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    ctx.load_cert_chain(cert, key)
    listener = socket.socket()
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(5)
    counter = {"n": 0, "lock": threading.Lock()}

    def serve():
        while True:
            conn, _ = listener.accept()
            session = Session(conn, ctx, user, password, outdir, counter)

            def go(s=session):
                try:
                    s.run()
                except (EOFError, OSError, ssl.SSLError, ValueError):
                    pass
                finally:
                    try:
                        s.conn.close()
                    except OSError:
                        pass
            threading.Thread(target=go, daemon=True).start()

    threading.Thread(target=serve, daemon=True).start()
    print(listener.getsockname()[1], flush=True)
    sys.stdin.read()


if __name__ == "__main__":
    main()
