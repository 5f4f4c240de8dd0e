// The SCORM 1.2 package of the site (make scorm), for a school's LMS: the
// page and what it loads, with the package's imsmanifest.xml at its root,
// in one zip. Left out: the offline worker and the compressed forms (the
// LMS serves the package itself) and the teachers' report page.
//   node tools/make-scorm.mjs SITE_DIR STAGING_DIR OUT.zip VERSION
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdirSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";

import { reportPageFile } from "./site-files.mjs";

const [site, staging, out, version] = process.argv.slice(2);
const leftOut = (name) => name === "sw.js" || /\.(gz|br)$/.test(name) || reportPageFile.test(name);

rmSync(staging, { recursive: true, force: true });
mkdirSync(staging, { recursive: true });
const files = readdirSync(site)
  .filter((name) => statSync(join(site, name)).isFile() && !leftOut(name))
  .sort();
for (const name of files) {
  copyFileSync(join(site, name), join(staging, name));
}

const escaped = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/"/g, "&quot;");
const manifest = `<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="org.example.torvane2" version="${escaped(version)}"
          xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
          xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2"
          xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
          xsi:schemaLocation="http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd http://www.imsglobal.org/xsd/imsmd_rootv1p2p1 imsmd_rootv1p2p1.xsd http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
  <organizations default="torvane2-organizacion">
    <organization identifier="torvane2-organizacion">
      <title>torvane2</title>
      <item identifier="torvane2-ejercicios" identifierref="torvane2-pagina" isvisible="true">
        <title>torvane2: ejercicios de ortografía, semántica, operaciones y lógica</title>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="torvane2-pagina" type="webcontent" adlcp:scormtype="sco" href="index.html">
${files.map((name) => `      <file href="${escaped(name)}"/>`).join("\n")}
    </resource>
  </resources>
</manifest>
`;
writeFileSync(join(staging, "imsmanifest.xml"), manifest);

// CMake's own zip writer, which every build here already has.
const zip = resolve(out);
rmSync(zip, { force: true });
execFileSync("cmake", ["-E", "tar", "cf", zip, "--format=zip", "--", "imsmanifest.xml", ...files], { cwd: staging });
console.log(`${zip}: SCORM 1.2, ${files.length + 1} files`);
